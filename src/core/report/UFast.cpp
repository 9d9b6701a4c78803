/*
 * Turns loosely typed script arguments into dates and amounts, hands them to the base Solar date
 * and Persian word routines, and publishes the results as expression functions. Unusable dates
 * become empty text, while amounts and words that cannot be formed become a ReportError. Templates
 * reach these functions after registerReportScriptFunctions() has filled the global registry.
 */
#include "UFast.h"

#include "ReportExpression.h"

#include "base/Currency.h"
#include "base/PersianWords.h"
#include "base/SolarDate.h"
#include "base/TextUtils.h"

#include <QDateTime>
#include <mutex>

using namespace Qt::Literals::StringLiterals;

namespace report
{

namespace
{

// An invalid QDateTime when the argument holds no valid date.
QDateTime toDateTime(const QVariant& v)
{
    // The stored type picks the branch. A missing argument arrives as an invalid QVariant and ends
    // in the default branch, as an invalid date.
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return v.toDateTime();
    case QMetaType::QDate:
        return v.toDate().startOfDay();
    case QMetaType::QString: {
        QDateTime dt = QDateTime::fromString(v.toString(), Qt::ISODate);
        if (!dt.isValid())
            dt = QDate::fromString(v.toString(), Qt::ISODate).startOfDay();
        return dt;
    }
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong: {
        // The whole part counts days and the fraction is the time of day: 1.25 gives 1899-12-31,
        // then 0.25 * 86400000 = 21600000 ms, so 06:00.
        const double days = v.toDouble();
        const QDate epoch(1899, 12, 30);
        const qint64 whole = qint64(days);
        const QDate d = epoch.addDays(whole);
        return QDateTime(d, QTime(0, 0)).addMSecs(qint64((days - double(whole)) * 86400000.0));
    }
    default:
        return {};
    }
}

Currency toCurrency(const QVariant& v)
{
    // The type must be Currency itself; a value that merely converts to it goes on to the branches
    // below.
    if (v.canConvert<Currency>() && v.typeId() == qMetaTypeId<Currency>())
        return v.value<Currency>();
    // Integers stay integers here, so large amounts lose no digits through a double.
    if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
        return Currency::fromUnits(v.toLongLong());
    if (v.typeId() == QMetaType::Double)
        return Currency::fromDouble(v.toDouble(), Rounding::HalfEven);
    const auto parsed = Currency::parse(v.toString());
    // Throwing, rather than returning zero, keeps an unreadable amount from being printed as a
    // real one.
    if (!parsed)
        throw ReportError(u"SayNumberAtPersian: \"%1\" is no amount"_s.arg(v.toString()));
    return *parsed;
}

FunctionInfo info(ReportFunction f, const char* syntax, const char* description)
{
    return {std::move(f), QString::fromUtf8(syntax), u"Vexaloom"_s, QString::fromUtf8(description)};
}

QVariant first(const QVariantList& args)
{
    // Lets the wrappers below be called with no argument; further arguments are ignored.
    return args.isEmpty() ? QVariant() : args.first();
}

} // namespace

QString FarsiDate(const QVariant& inDate)
{
    const QDateTime dt = toDateTime(inDate);
    return dt.isValid() ? DateToSolarStr(dt) : QString();
}

QString SayNumberAtPersian(const QVariant& amount)
{
    const Currency value = toCurrency(amount);
    if (!IsNumericText(value.toString()))
        return {};
    try {
        return AmountToPersianWords(value);
    } catch (const PersianWordsError& e) {
        // A fraction or a negative amount has no words: the report names the call.
        throw ReportError(QString::fromUtf8(e.what()));
    }
}

QString SayFarsiDateAtPersian(const QString& solarDate)
{
    // The word routine's own exception type is translated, so callers have just ReportError to
    // catch.
    try {
        return DateToPersianWords(solarDate);
    } catch (const PersianWordsError& e) {
        throw ReportError(QString::fromUtf8(e.what()));
    }
}

QString SayEnglishDateAtPersian(const QVariant& inDate)
{
    const QString solar = FarsiDate(inDate);
    // An argument without a valid date gives empty text here and never reaches the word routine,
    // which may throw.
    return solar.isEmpty() ? QString() : SayFarsiDateAtPersian(solar);
}

void registerReportScriptFunctions()
{
    static std::once_flag once;
    // Concurrent callers wait for the first one to finish. If a registration throws, the flag
    // stays unset and the next call tries again.
    std::call_once(once, [] {
        FunctionRegistry& r = FunctionRegistry::global();
        r.add(u"FarsiDate"_s,
              info([](const QVariantList& a) { return QVariant(FarsiDate(first(a))); },
                   "function FarsiDate(InDate:TDateTime): String", "تبديل تاريخ ميلادي به شمسي"));
        r.add(u"SayNumberAtPersian"_s,
              info([](const QVariantList& a) { return QVariant(SayNumberAtPersian(first(a))); },
                   "function SayNumberAtPersian(Numbar:Currency): String", "نمايش مبلغ با نوشتار فارسي"));
        r.add(u"SayFarsiDateAtPersian"_s,
              info([](const QVariantList& a) { return QVariant(SayFarsiDateAtPersian(first(a).toString())); },
                   "function SayFarsiDateAtPersian(MyFarsiDate:String): String",
                   "نمايش تاريخ با نوشتار فارسي"));
        r.add(u"SayEnglishDateAtPersian"_s,
              info([](const QVariantList& a) { return QVariant(SayEnglishDateAtPersian(first(a))); },
                   "function SayEnglishDateAtPersian(InDate:TDateTime): String",
                   "نمايش تاريخ انگليسي  با نوشتار فارسي"));
    });
}

} // namespace report
