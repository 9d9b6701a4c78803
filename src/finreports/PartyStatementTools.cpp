/*
 * Turns statement rows and values into the text of an SMS and into the dated amounts of the
 * averaging, without any form or stored state. The template filler asks a lookup for each braced
 * name, and the two row functions only read the rows they are given.
 */
#include "PartyStatementTools.h"

using namespace Qt::Literals::StringLiterals;

namespace finreports
{

namespace
{

QString placeholderValue(const QString& name, const StatementSmsValues& v)
{
    if (name == u"GName"_s)
        return v.name;
    if (name == u"Tarikh"_s)
        return v.date;
    if (name == u"Note"_s)
        return u"\r"_s + v.lines;
    if (name == u"Mandeh"_s)
        return v.balance;
    if (name == u"CoName"_s)
        return u"\r"_s + v.company;
    if (name == u"CoTel"_s)
        return u"\r"_s + v.tel;
    return {}; // {Tash} and unknown names
}

} // namespace

QString FillStatementSmsText(const QString& smsTemplate, const StatementSmsValues& values)
{
    return sms::FillBracedText(smsTemplate,
                               [&](const QString& name) { return placeholderValue(name, values); });
}

QString StatementSmsLines(const QVector<StatementSmsRow>& rows, int current)
{
    QString out;
    if (rows.isEmpty())
        return out;
    // A current row of -1 is raised to 0, so a statement with rows gives at least one line. With
    // five rows and current 1, rows 1 and 0 are written, then row -1 ends the loop.
    int row = std::clamp(current, 0, int(rows.size()) - 1);
    for (int line = 1; line <= 3 && row >= 0; ++line, --row) {
        const StatementSmsRow& r = rows.at(row);
        const bool debit = r.credit < r.debit;
        out += QString::number(line) + u"- ("_s + (debit ? r.debit : r.credit).toString() +
               (debit ? u"+ "_s : u"- "_s) + r.date + u")\r"_s;
    }
    return out;
}

QVector<DueAmount> AveragingAmounts(const QVector<StatementSmsRow>& selected, int kind)
{
    QVector<DueAmount> out;
    for (const StatementSmsRow& r : selected) {
        const Currency amount = kind == 0 ? r.debit : r.credit;
        if (!amount.isZero())
            out.push_back({r.date, amount});
    }
    return out;
}

} // namespace finreports
