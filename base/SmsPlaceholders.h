#pragma once

// Braced placeholders of SMS texts ("{GName}"): the one checker that the phone book's message and the
// SMS templates both use, the message count of a text, the phone book's greeting, the preview of a
// template with the labels of its placeholder group, the filling of a template and the mobile rule.

#include "Currency.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace sms
{

// The groups of templates whose placeholders the preview replaces.
enum class PlaceholderGroup { Invoice, Money, Statement, Cheque, Instalment };

// The seventeen known placeholders, braces included.
const QStringList& KnownPlaceholders();

// True when the count of "{" and "}" together is even and every "{" opens one of `allowed` (braces
// included); empty braces are never allowed. An empty text is well formed.
bool CheckBracedPlaceholders(const QString& text, const QStringList& allowed);

// A template of the SMS settings: any known placeholder passes, whatever the template's group.
bool CheckSmsTemplate(const QString& text);
// The phone book's message: only "{GName}".
bool CheckPhoneBookMessage(const QString& text);

// Messages a text takes: 0 for an empty text, otherwise its length divided by 70 plus 1 (70 characters
// take two).
int SmsMessageCount(const QString& text);

// The phone book's text for one contact: every "{GName}" becomes the job title when there is one, else
// the name; any other braced group is dropped with its braces.
QString PhoneBookGreeting(const QString& message, const QString& name, const QString& jobTitle);

// The label the preview shows for a placeholder in a group; empty when the group does not replace it.
QString PlaceholderLabel(const QString& placeholder, PlaceholderGroup group);

// The preview: every placeholder the group replaces becomes its label. Nothing when a brace is left (a
// braced word that is no known placeholder, an incomplete one, or one the group does not replace).
std::optional<QString> DescribeSmsTemplate(const QString& text, PlaceholderGroup group);

// A template's braced names replaced by `value(name)` (case as written): text outside braces is copied, the
// braces are not; a "{" with no "}" after it is copied with what follows, as written.
QString FillBracedText(const QString& smsTemplate, const std::function<QString(const QString&)>& value);

// What the document and event texts put in their placeholders. Amounts are written without grouping or
// trailing zeros; {CoName} and {CoTel} begin with a carriage return.
struct DocumentSmsValues {
    QString name;      // {GName}
    QString partyCode; // {GCode}
    qint64 number = 0; // {NuAction}
    QString date;      // {Tarikh}
    Currency price;    // {Price}
    Currency discount; // {Takhfif}
    QString note;      // {Note}
    Currency balance;  // {Mandeh}
    QString side;      // {Tash}: "(بدهکار)", "(بستانکار)" or empty
    double pointFactor = 0;
    double sumPoint = 0;
    QString companyName, companyTel;
};

// The fifteen names of the document and event texts, matched exactly; any other braced name is dropped
// with its braces.
QString RenderDocumentSms(const QString& smsTemplate, const DocumentSmsValues& values);

// The debtor's side for {Tash} and the balance without sign, from the debit and credit totals.
void SetPartyBalance(DocumentSmsValues& values, Currency debit, Currency credit);

// The mobile rule every sender uses: exactly 11 characters beginning "09". Another length is refused with
// no message; 11 characters of another beginning are refused with the message for that number.
struct MobileCheck {
    bool ok = false;
    QString message; // empty when accepted or refused silently
};
MobileCheck CheckMobileNumberText(const QString& mobile);

// What inserting a placeholder appends: a blank, the placeholder and a blank; "{Takhfif}" has no blank
// after it.
QString PlaceholderInsertion(const QString& placeholder);

} // namespace sms
