#pragma once

// The one create, edit and delete routine of each treasury member (bank, cash box, income, expense):
// the procedure call, its messages, the grant of a new code, the refresh of FDM1's copy. The lists, the
// quick creations of the posting forms and the cash-line dialog all go through them; other folders reach
// the creation by the form-registry operation "CreateTreasuryAccount".

#include "base/Currency.h"
#include "core/access/UAccess.h"

#include <QString>
#include <QVariantMap>

class TMSQuery;

namespace treasury
{

enum class TreasuryMember { Bank, Sandogh, Daramad, Hazineh };

// Who creates: the member's own list asks after a new bank whether it becomes a store cash box and tells
// every success; the quick creations tell only the bank's and the cash box's.
enum class TreasuryCaller { List, Quick };

struct TreasuryValues {
    QString code;
    QString name;
    QString note;
    Currency opening; // banks and cash boxes
    // Banks only.
    QString office;
    QString number;
    QString tel;
    QString fax;
    QString address;
    QString card;
    QString iban;
    bool active = true;
};

struct TreasuryOutcome {
    int returnValue = 0;
    bool databaseError = false;
    bool succeeded = false;
    QString code;    // the row's code
    QString message; // what the user was told (empty when nothing was shown)
};

// The member's table, code column, account column, FDM1 copy, component name and words of its texts.
struct TreasuryMemberInfo {
    TreasuryMember member;
    QString kind;  // "B", "S", "D", "H"
    QString table; // "Bank"
    QString codeField;
    QString nameField;
    QString noteField;
    QString accountField;
    QString formName;   // "FBank"
    QString word;       // بانک
    QString listColumn; // Vi_Bank
};
const TreasuryMemberInfo& memberInfo(TreasuryMember member);
// "Bank", "Sandogh", "Daramad", "Hazineh" (any case); nullopt otherwise.
std::optional<TreasuryMember> memberNamed(const QString& name);

// The member's rights set of the logged-in user.
AccessToTaarif memberRights(TreasuryMember member);
// True when the set holds the right; otherwise the no-permission message is shown.
bool checkMemberRight(TreasuryMember member, TypeItem right);

// The server's proposal for a new code (the largest code plus one compared as numbers, the member's
// first code for an empty table).
QString ProposeTreasuryCode(TreasuryMember member);

TreasuryOutcome CreateTreasuryAccount(TreasuryMember member, const TreasuryValues& values,
                                      TreasuryCaller caller, const QString& formName);
// Banks and cash boxes by their procedures, incomes and expenses by one update of the row by its code.
TreasuryOutcome EditTreasuryAccount(TreasuryMember member, const QString& code, const TreasuryValues& values,
                                    const QString& formName);
TreasuryOutcome DeleteTreasuryAccount(TreasuryMember member, const QString& code, const QString& formName);

// The new bank as one of the store's card readers: its row of CashSandogh only. Shows the answer.
int RegisterBankAsStoreCashBox(const QString& bankCode, const QString& formName);

// FDM1's copy of the member's list brought up to date for one code (the row as the user may see it).
void RefreshTreasuryCopy(TreasuryMember member, const QString& code);
// The member's rows the logged-in user may see, as the lists and FDM1's copy read them.
QString visibleMemberListSql(TreasuryMember member);

// Values from the operation's map: "Code", "Name", "Note", "Opening" (Currency or its text), and for
// banks "Office", "Number", "Tel", "Fax", "Address", "Card", "Iban", "Active".
TreasuryValues valuesFromMap(const QVariantMap& map);

// "CreateTreasuryAccount": arguments the member's name, the values' map, the form's name; answer a map
// {ReturnValue, Code, NewCode, Message, DatabaseError}. NewCode is the code when the row was made.
void registerTreasuryOperations();

} // namespace treasury
