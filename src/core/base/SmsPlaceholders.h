#pragma once

// Braced placeholders of SMS texts ("{GName}"): the one checker that the phone book's message and the
// SMS templates both use, the message count of a text, the phone book's greeting and the preview of a
// template with the labels of its placeholder group.

#include <QString>
#include <QStringList>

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

// What inserting a placeholder appends: a blank, the placeholder and a blank; "{Takhfif}" has no blank
// after it.
QString PlaceholderInsertion(const QString& placeholder);

} // namespace sms
