#include "ReceivablesRules.h"

#include "server/engine/Connection.h"

using namespace Qt::Literals::StringLiterals;

namespace payments
{

QString DebtSmsText(const QString& smsTemplate, const DebtSmsValues& values)
{
    QString out;
    out.reserve(smsTemplate.size() + 64);
    int i = 0;
    while (i < smsTemplate.size()) {
        const QChar c = smsTemplate.at(i);
        if (c != u'{') {
            out += c;
            ++i;
            continue;
        }
        const int close = smsTemplate.indexOf(u'}', i + 1);
        if (close < 0) {
            out += smsTemplate.mid(i);
            break;
        }
        const QString name = smsTemplate.mid(i + 1, close - i - 1);
        if (name == u"GName"_s)
            out += values.name;
        else if (name == u"Tarikh"_s)
            out += values.date;
        else if (name == u"Mandeh"_s)
            out += values.balance;
        else if (name == u"CoName"_s)
            out += u"\r"_s + values.company;
        else if (name == u"CoTel"_s)
            out += u"\r"_s + values.tel;
        i = close + 1;
    }
    return out;
}

OpenerParty OpenerPartyOfAccount(engine::Connection& db, const QString& account, bool partiesOnly)
{
    OpenerParty out;
    const QString acc = account.trimmed();
    const auto guy =
        db.query(uR"sql(SELECT G_Code FROM Guys_Acc WHERE Acc_Code = :Acc)sql"_s, {{u"Acc"_s, acc}});
    if (!guy.isEmpty()) {
        out.kind = CRT_GuyCode;
        out.guyCode = guy.rows[0][0].toString().trimmed();
        return out;
    }
    if (partiesOnly)
        return out;
    const auto person = db.query(uR"sql(SELECT Personnel_Code FROM Personnel_Acc WHERE Acc_Code = :Acc)sql"_s,
                                 {{u"Acc"_s, acc}});
    if (!person.isEmpty()) {
        out.kind = CRT_PersonnelCode;
        out.personnelCode = person.rows[0][0].toString().trimmed();
    }
    return out;
}

} // namespace payments
