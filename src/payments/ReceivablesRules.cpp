/*
 * Fills the debt reminder's template and finds which kind of party stands behind an account. Both
 * functions keep no state: the first works on its arguments alone, the second reads the account
 * tables through the connection it is given.
 */
#include "ReceivablesRules.h"

#include "base/SmsPlaceholders.h"
#include "server/engine/Connection.h"

using namespace Qt::Literals::StringLiterals;

namespace payments
{

QString DebtSmsText(const QString& smsTemplate, const DebtSmsValues& values)
{
    return sms::FillBracedText(smsTemplate, [&values](const QString& name) -> QString {
        if (name == u"GName"_s)
            return values.name;
        if (name == u"Tarikh"_s)
            return values.date;
        if (name == u"Mandeh"_s)
            return values.balance;
        // The carriage return belongs to the value, so the line break appears even when the
        // company is empty.
        if (name == u"CoName"_s)
            return u"\r"_s + values.company;
        if (name == u"CoTel"_s)
            return u"\r"_s + values.tel;
        return {};
    });
}

OpenerParty OpenerPartyOfAccount(engine::Connection& db, const QString& account, bool partiesOnly)
{
    OpenerParty out;
    const QString acc = account.trimmed();
    const auto guy =
        db.query(uR"sql(SELECT G_Code FROM Guys_Acc WHERE Acc_Code = :Acc)sql"_s, {{u"Acc"_s, acc}});
    // Parties are looked up before employees: an account found in both tables counts as a party's.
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
