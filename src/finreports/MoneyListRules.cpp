/*
 * Turns instalment rows, radio choices and typed dates into the texts, arguments and refusals that
 * the lists and the money report work with; nothing is kept between calls. GhestSmsBatch picks the
 * rows and has FillGhestSmsText write each text, while the money functions map radio indexes and
 * stored kind codes to arguments, captions and switches. Radio indexes and stored codes for a
 * line's kind differ by one, so the two must not be mixed.
 */
#include "MoneyListRules.h"

#include "PartyStatementTools.h"

#include "base/SolarDate.h"

using namespace Qt::Literals::StringLiterals;

namespace finreports
{

QString FillGhestSmsText(const QString& smsTemplate, const GhestSmsRow& row, const QString& company,
                         const QString& tel)
{
    return sms::FillBracedText(smsTemplate, [&](const QString& name) -> QString {
        if (name == u"GName"_s)
            return row.name;
        if (name == u"Tarikh"_s)
            return row.date;
        if (name == u"NuAction"_s)
            return row.number;
        if (name == u"Price"_s)
            return row.price.toString();
        if (name == u"CoName"_s)
            return u"\r"_s + company;
        if (name == u"CoTel"_s)
            return u"\r"_s + tel;
        return {};
    });
}

SmsBatch GhestSmsBatch(const QVector<GhestSmsRow>& rows, const QString& smsTemplate, const QString& company,
                       const QString& tel, const std::function<bool(const QString&)>& mobileOk)
{
    SmsBatch out;
    for (const GhestSmsRow& r : rows) {
        // The order of the tests matters: mobileOk runs only for a ticked row whose mobile is not
        // null, and once for it.
        if (!r.ticked || r.mobile.isNull() || !mobileOk(r.mobile.toString()))
            continue;
        // Both lists grow in the same step, so the text at an index belongs to the mobile at that
        // index.
        out.mobiles << r.mobile.toString();
        out.texts << FillGhestSmsText(smsTemplate, r, company, tel);
    }
    return out;
}

bool GhestNameMatches(const QString& name, const QString& filter)
{
    const QString text = filter.trimmed();
    return text.isEmpty() || name.contains(text);
}

QString SolarTextOrEmpty(const QString& text)
{
    const QString t = text.trimmed();
    return IsValidSolarDate(t) ? t : QString();
}

QString ReturnedChequePlace(const QString& chrPlace)
{
    return chrPlace == u"U"_s ? u"نزد صاحب چک"_s : u"نزد ما"_s;
}

MoneyReportArguments moneyReportArguments(const MoneyReportChoices& c)
{
    // Kind 0 (all) gives -1 and 1..5 give 0..4, the codes moneyKindText names; comparison 0..2
    // gives 4..6, so the default 1 becomes 5.
    return {c.direction == 1 ? 1 : 0, c.kind - 1, c.comparison + 4, c.dateKind == 1 ? 1 : 0};
}

bool moneyKindEnabled(int direction, int kind)
{
    // The kind here is the radio index: collected is 4, though its stored code is 3.
    if (kind == 4)
        return direction == 1;
    if (kind == 5)
        return direction == 0;
    return true;
}

QStringList moneyAccountCaptions(int direction)
{
    const QString payer = u"حساب پرداخت کننده"_s, payerCode = u"کد پرداخت کننده"_s;
    const QString receiver = u"حساب دریافت کننده"_s, receiverCode = u"کد دریافت کننده"_s;
    if (direction == 1)
        return {payer, payerCode, receiver, receiverCode};
    return {receiver, receiverCode, payer, payerCode};
}

QString moneyKindText(const QVariant& kind)
{
    const QString text = kind.toString().trimmed();
    static const QStringList names{u"نقدي"_s, u"مدتي"_s, u"عودتي"_s, u"وصولي"_s, u"اعتباري"_s};
    bool ok = false;
    const int k = text.toInt(&ok);
    // "3" gives the fourth name; "7", "-1" or a text that is no number comes back untrimmed as it
    // was.
    return ok && k >= 0 && k < names.size() ? names.at(k) : kind.toString();
}

bool moneyKindShowsCheque(int kind)
{
    // Index 0, all kinds, keeps the cheque columns too.
    return kind != 1 && kind != 5;
}

std::optional<RangeRefusal> checkMoneyReportRange(const QString& from, const QString& to)
{
    if (!IsValidSolarDate(from.trimmed()))
        return RangeRefusal{u"تاريخ شروع را درست وارد کنيد"_s, true};
    if (!IsValidSolarDate(to.trimmed()))
        return RangeRefusal{u"تاريخ نهايي را درست وارد کنيد"_s, false};
    // The dates are compared as text, which orders them only while the year comes first and each
    // part has a fixed width. Equal dates pass as a range of one day.
    if (to.trimmed() < from.trimmed())
        return RangeRefusal{u"تاريخ پايان نمي تواند پيش از تاريخ شروع باشد"_s, true};
    return std::nullopt;
}

} // namespace finreports
