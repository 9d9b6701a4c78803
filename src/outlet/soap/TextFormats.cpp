/*
 * Turns ids, amounts and rows into the delimited strings that message fields carry. Each function
 * works from its arguments alone and keeps nothing between calls. A streamed line holds its values
 * twice: the texts go out as given, while the amounts feed only the sums in the batch header.
 */
#include "TextFormats.h"

#include "Codec.h"

using namespace Qt::Literals::StringLiterals;

namespace soap
{

QStringList excludeIdBatches(const QList<qint64>& ids)
{
    QStringList batches;
    // 450 ids give three texts, of 200, 200 and 50 ids; the last id of a text has its comma too.
    for (qsizetype start = 0; start < ids.size(); start += kIdsPerBatch) {
        QString text;
        for (qsizetype i = start; i < std::min(ids.size(), start + kIdsPerBatch); ++i)
            text += QString::number(ids[i]) + u',';
        batches << text;
    }
    return batches;
}

QString paymentNoticeIds(const QList<qint64>& numbers)
{
    QString text;
    for (qint64 n : numbers)
        text += QString::number(n) + u',';
    return text;
}

BatchLine batchLine(const QString& code, Currency a, Currency b, Currency c)
{
    return {code, decimalText(a), decimalText(b), decimalText(c), a, b, c};
}

QList<LineBatch> lineBatches(const QList<BatchLine>& lines, ProductRule rule, ThirdSum third)
{
    const Rounding toWhole = rule == ProductRule::Truncate ? Rounding::Truncate : Rounding::HalfUp;
    QList<LineBatch> batches;
    for (qsizetype start = 0; start < lines.size(); start += kLinesPerBatch) {
        // Count and sums start again here, so each header covers its own lines only: 45 lines give
        // batches of 20, 20 and 5.
        LineBatch batch;
        QStringList parts;
        for (qsizetype i = start; i < std::min(lines.size(), start + kLinesPerBatch); ++i) {
            const BatchLine& l = lines[i];
            // The product cut to four places first: both rules look only at whether the fraction reaches a
            // half, which four places show exactly, so the cut never moves the whole number.
            const Currency product = l.a.multiplied(l.b.toDouble(), Rounding::Truncate);
            batch.s1 += l.a;
            // Rounded line by line, not on the total: 2.5 × 3 = 7.5 adds 7 under Truncate and 8
            // under HalfUp.
            batch.s2 += product.round(0, toWhole);
            batch.s3 += third == ThirdSum::C ? l.c : l.a.multiplied(l.c.toDouble(), Rounding::HalfUp);
            parts << l.code + u',' + l.aText + u',' + l.bText + u',' + l.cText;
            ++batch.count;
        }
        // The header goes in front last, because its count and sums are known only after the lines
        // are read.
        parts.prepend(u"%1,%2,%3,%4"_s.arg(QString::number(batch.count), decimalText(batch.s1),
                                           decimalText(batch.s2), decimalText(batch.s3)));
        batch.text = parts.join(u'#');
        batches << batch;
    }
    return batches;
}

QString stockList(const QList<StockRow>& rows)
{
    QString text;
    for (const StockRow& r : rows)
        text += r.code + u'#' + decimalText(r.quantity) + u'&';
    return text;
}

QString cashCountDetail(const QList<CashCountRow>& rows)
{
    // Unlike stockList(), which ends each row with its separator, the join leaves none after the
    // last row.
    QStringList parts;
    for (const CashCountRow& r : rows)
        parts << QStringList{r.account, r.name, decimalText(r.declared), decimalText(r.counted),
                             decimalText(r.computed)}
                     .join(u',');
    return parts.join(u'#');
}

} // namespace soap
