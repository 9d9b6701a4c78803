/*
 * Checks, describes and fills message templates whose placeholders are words in braces. One table,
 * placeholderRows, gives both the words a template may hold and the label of each in a message
 * group. RenderDocumentSms has its own chain of names, so a new row gets no value there by itself.
 * FillBracedText does the scanning for rendering, while PhoneBookGreeting scans on its own and
 * treats an unclosed brace differently. The balance side and the mobile number check do not depend
 * on the table.
 */
#include "SmsPlaceholders.h"

#include <array>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace sms
{

namespace
{

// A PlaceholderGroup is cast straight to an index into `labels`, so the column order must follow
// that enum. An empty label means the group does not offer the placeholder.
struct PlaceholderRow {
    QString name;
    std::array<QString, 5> labels; // invoice, money, statement, cheque, instalment
};

const std::vector<PlaceholderRow>& placeholderRows()
{
    const QString customer = u"[نام مشتري]"_s;
    const QString code = u"[کد مشتري]"_s;
    const QString balance = u"[مانده نهايي]"_s;
    const QString side = u"[ماهيت مانده نهايي]"_s;
    const QString coName = u"[نام شرکت دارنده برنامه]"_s;
    const QString coTel = u"[تلفن شرکت دارنده برنامه]"_s;
    const QString none;
    static const std::vector<PlaceholderRow> rows{
        {u"{GName}"_s, {customer, customer, customer, customer, customer}},
        {u"{GCode}"_s, {code, code, code, code, code}},
        {u"{NuAction}"_s, {u"[شماره فاكتور]"_s, u"[شماره وجه]"_s, none, none, u"[شماره قسط]"_s}},
        {u"{Tarikh}"_s,
         {u"[تاريخ فاكتور]"_s, u"[تاريخ وجه]"_s, u"[تاريخ روز]"_s, u"[تاريخ روز]"_s, u"[تاريخ قسط]"_s}},
        {u"{Price}"_s, {u"[مبلغ فاكتور]"_s, u"[مبلغ وجه]"_s, none, u"[مبلغ چک]"_s, u"[مبلغ قسط]"_s}},
        {u"{Takhfif}"_s, {u"[تخفيف فاكتور]"_s, u"[تخفيف]"_s, none, none, none}},
        {u"{Num}"_s, {u"[تعداد اقلام]"_s, none, none, none, none}},
        {u"{TDate}"_s, {u"[تاريخ تسويه]"_s, none, none, none, none}},
        {u"{Note}"_s, {u"[شرح فاكتور]"_s, none, u"[3 گردش نهايي]"_s, none, none}},
        {u"{Mandeh}"_s, {balance, balance, balance, none, none}},
        {u"{Tash}"_s, {side, side, side, none, none}},
        {u"{NuCheqe}"_s, {none, none, none, u"[شماره چک]"_s, none}},
        {u"{Bank}"_s, {none, none, none, u"[نام بانک]"_s, none}},
        {u"{PointFactor}"_s, {u"[امتياز فاکتور]"_s, none, none, none, none}},
        {u"{SumPoint}"_s, {u"[جمع امتيازها]"_s, none, none, none, none}},
        {u"{CoName}"_s, {coName, coName, coName, coName, coName}},
        {u"{CoTel}"_s, {coTel, coTel, coTel, coTel, coTel}},
    };
    return rows;
}

} // namespace

const QStringList& KnownPlaceholders()
{
    static const QStringList names = [] {
        QStringList out;
        for (const PlaceholderRow& r : placeholderRows())
            out << r.name;
        return out;
    }();
    return names;
}

bool CheckBracedPlaceholders(const QString& text, const QStringList& allowed)
{
    // An odd number of braces means one lacks its partner; "{GName" is refused here.
    if ((text.count(u'{') + text.count(u'}')) % 2 != 0)
        return false;
    qsizetype at = text.indexOf(u'{');
    while (at >= 0) {
        if (at + 1 < text.size() && text.at(at + 1) == u'}')
            return false;
        const qsizetype close = text.indexOf(u'}', at + 1);
        const QString word = close < 0 ? text.mid(at) : text.mid(at, close - at + 1);
        // Compared with its braces and case-sensitively, so "{gname}" does not match "{GName}".
        // With no closing brace the rest of the text is the word.
        if (!allowed.contains(word))
            return false;
        if (close < 0)
            break;
        at = text.indexOf(u'{', close + 1);
    }
    return true;
}

bool CheckSmsTemplate(const QString& text)
{
    return CheckBracedPlaceholders(text, KnownPlaceholders());
}

bool CheckPhoneBookMessage(const QString& text)
{
    // PhoneBookGreeting fills this one word and drops other groups, so a message holding any other
    // is refused.
    static const QStringList only{u"{GName}"_s};
    return CheckBracedPlaceholders(text, only);
}

int SmsMessageCount(const QString& text)
{
    return text.isEmpty() ? 0 : int(text.size() / 70) + 1;
}

QString PhoneBookGreeting(const QString& message, const QString& name, const QString& jobTitle)
{
    // A job title made only of blanks counts as missing; otherwise it replaces the name and is
    // used untrimmed.
    const QString greeting = jobTitle.trimmed().isEmpty() ? name : jobTitle;
    QString out;
    qsizetype at = 0;
    while (at < message.size()) {
        const qsizetype open = message.indexOf(u'{', at);
        if (open < 0) {
            out += message.mid(at);
            break;
        }
        out += message.mid(at, open - at);
        const qsizetype close = message.indexOf(u'}', open + 1);
        if (close < 0)
            break; // an unclosed group runs to the end and is dropped
        // Any other closed group vanishes: "Hi {GName}{X}!" with the name N gives "Hi N!". The
        // search goes on in `message`, so braces within the greeting are not read again.
        if (message.mid(open, close - open + 1) == u"{GName}")
            out += greeting;
        at = close + 1;
    }
    return out;
}

QString PlaceholderLabel(const QString& placeholder, PlaceholderGroup group)
{
    for (const PlaceholderRow& r : placeholderRows())
        if (r.name == placeholder)
            return r.labels[std::size_t(group)];
    return {};
}

std::optional<QString> DescribeSmsTemplate(const QString& text, PlaceholderGroup group)
{
    QString out = text;
    for (const PlaceholderRow& r : placeholderRows()) {
        const QString& label = r.labels[std::size_t(group)];
        // A placeholder without a label stays in the text, and its braces then make the result
        // nullopt, as "{Bank}" does in the invoice column. The labels use square brackets and
        // cannot trigger that test.
        if (!label.isEmpty())
            out.replace(r.name, label);
    }
    if (out.contains(u'{') || out.contains(u'}'))
        return std::nullopt;
    return out;
}

QString FillBracedText(const QString& smsTemplate, const std::function<QString(const QString&)>& value)
{
    QString out;
    qsizetype i = 0;
    while (i < smsTemplate.size()) {
        const QChar c = smsTemplate.at(i);
        if (c != u'{') {
            out += c;
            ++i;
            continue;
        }
        const qsizetype close = smsTemplate.indexOf(u'}', i + 1);
        if (close < 0) {
            // An unclosed brace is kept with everything after it, where PhoneBookGreeting drops
            // it.
            out += smsTemplate.mid(i);
            break;
        }
        // `value` gets the name without braces. Its answer is appended and not scanned again, so a
        // customer name holding "{" reaches the message unchanged.
        out += value(smsTemplate.mid(i + 1, close - i - 1));
        i = close + 1;
    }
    return out;
}

namespace
{

// Points are whole or carry a fraction: plain decimal, no exponent, no trailing zeros.
QString plainNumber(double value)
{
    QString text = QString::number(value, 'f', 4);
    // Zeros are cut only when there is a decimal point, which stops the loop: 100.0000 becomes 100
    // and 12.5000 becomes 12.5.
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    // A tiny negative such as -0.00001 prints as -0.0000 and is cut down to "-0".
    return text == u"-0"_s ? u"0"_s : text;
}

} // namespace

QString RenderDocumentSms(const QString& smsTemplate, const DocumentSmsValues& v)
{
    // Capturing by reference is enough because FillBracedText calls the lambda only before it
    // returns. A name not listed gives empty text.
    return FillBracedText(smsTemplate, [&v](const QString& name) -> QString {
        if (name == u"GName")
            return v.name;
        if (name == u"GCode")
            return v.partyCode;
        if (name == u"NuAction")
            return QString::number(v.number);
        if (name == u"Tarikh")
            return v.date;
        if (name == u"Price")
            return v.price.toString();
        if (name == u"Takhfif")
            return v.discount.toString();
        if (name == u"Num")
            return u"0"_s;
        if (name == u"TDate")
            return {};
        if (name == u"Note")
            return v.note;
        if (name == u"Mandeh")
            return v.balance.toString();
        if (name == u"Tash")
            return v.side;
        if (name == u"PointFactor")
            return plainNumber(v.pointFactor);
        if (name == u"SumPoint")
            return plainNumber(v.sumPoint);
        if (name == u"CoName")
            return u"\r"_s + v.companyName;
        if (name == u"CoTel")
            return u"\r"_s + v.companyTel;
        return {};
    });
}

void SetPartyBalance(DocumentSmsValues& v, Currency debit, Currency credit)
{
    // The balance is never negative; the side carries the direction: debit 500 and credit 200 give
    // 300 on the debtor side. Equal sums also clear the side, so a reused `v` keeps no old one.
    if (credit < debit) {
        v.balance = debit - credit;
        v.side = u"(بدهکار)"_s;
    } else if (debit < credit) {
        v.balance = credit - debit;
        v.side = u"(بستانکار)"_s;
    } else {
        v.balance = Currency();
        v.side.clear();
    }
}

MobileCheck CheckMobileNumberText(const QString& mobile)
{
    // The length test also guards the two at() calls below. A wrong length returns the default
    // result, a wrong prefix its own message.
    if (mobile.size() != 11)
        return {};
    if (mobile.at(0) != u'0' || mobile.at(1) != u'9')
        return {false, u"شماره موبايل %1 صحيح نمي باشد."_s.arg(mobile)};
    return {true, {}};
}

QString PlaceholderInsertion(const QString& placeholder)
{
    return placeholder == u"{Takhfif}" ? u" "_s + placeholder : u" "_s + placeholder + u" "_s;
}

} // namespace sms
