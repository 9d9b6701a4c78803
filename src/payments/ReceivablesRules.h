#pragma once

// The receivables form's rules that need no widget: the debt reminder's text and the party kind an
// account gives the money forms' opener record.

#include "core/data/DocumentKinds.h"

#include <QString>

namespace engine
{
class Connection;
}

namespace payments
{

struct DebtSmsValues {
    QString name;    // {GName}: the party's print title, or the invoice's customer when it has none
    QString date;    // {Tarikh}: today's Solar date
    QString balance; // {Mandeh}: plain digits
    QString company; // {CoName}: after a carriage return
    QString tel;     // {CoTel}: after a carriage return
};

// The template with each "{Name}" up to the next "}" replaced by its value, a name it does not know
// dropped with its braces, everything else copied; a "{" with no "}" after it is copied with the rest of
// the template as it stands.
QString DebtSmsText(const QString& smsTemplate, const DebtSmsValues& values);

// The counter-party of an account for the opener record: a party's account (Guys_Acc) gives CRT_GuyCode
// and its code, an employee's (Personnel_Acc) CRT_PersonnelCode and its code, any other CRT_AccCode. With
// `partiesOnly` an employee's account is taken as a bare account.
struct OpenerParty {
    CalledResidVajhTarafKind kind = CRT_AccCode;
    QString guyCode;
    QString personnelCode;
};
OpenerParty OpenerPartyOfAccount(engine::Connection& db, const QString& account, bool partiesOnly);

} // namespace payments
