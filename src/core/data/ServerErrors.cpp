/*
 * Matches a server error to a constraint name and builds the Persian texts shown for failed
 * database work.
 */
#include "ServerErrors.h"

using namespace Qt::Literals::StringLiterals;

bool ErrorNames(const engine::EngineError& error, const QString& constraint)
{
    // The constraint field may not carry the name, so both message texts are searched as well.
    // That is a substring search: an empty constraint name would match any error.
    return error.constraint().compare(constraint, Qt::CaseInsensitive) == 0 ||
           error.serverMessage().contains(constraint, Qt::CaseInsensitive) ||
           QString::fromUtf8(error.what()).contains(constraint, Qt::CaseInsensitive);
}

QString ServerErrorText(const QString& base, const engine::EngineError& error)
{
    const QString code = error.nativeCode().isEmpty() ? u"0"_s : error.nativeCode();
    return base + u"\r\n"_s + code + u"\r\n"_s + error.serverMessage();
}

QString DbInsertErrorText()
{
    return u"خطا در درج مقدار جديد در بانک اطلاعاتي"_s;
}

QString DbDeleteErrorText()
{
    return u"خطا در حذف اطلاعات از بانک اطلاعاتي"_s;
}

QString ClosedYearText()
{
    return u"حسابهاي اين سال مالي بسته شده است و سند قابل تغيير نمي باشد"_s;
}

QString DbOperationErrorText()
{
    return u"خطا در هنگام انجام عمليات در بانک اطلاعاتي"_s;
}
