#include "ServerErrors.h"

bool ErrorNames(const engine::EngineError& error, const QString& constraint)
{
    return error.constraint().compare(constraint, Qt::CaseInsensitive) == 0 ||
           error.serverMessage().contains(constraint, Qt::CaseInsensitive) ||
           QString::fromUtf8(error.what()).contains(constraint, Qt::CaseInsensitive);
}

QString ServerErrorText(const QString& base, const engine::EngineError& error)
{
    const QString code = error.nativeCode().isEmpty() ? QStringLiteral("0") : error.nativeCode();
    return base + QStringLiteral("\r\n") + code + QStringLiteral("\r\n") + error.serverMessage();
}

QString DbInsertErrorText()
{
    return QStringLiteral("خطا در درج مقدار جديد در بانک اطلاعاتي");
}

QString DbDeleteErrorText()
{
    return QStringLiteral("خطا در حذف اطلاعات از بانک اطلاعاتي");
}

QString DbOperationErrorText()
{
    return QStringLiteral("خطا در هنگام انجام عمليات در بانک اطلاعاتي");
}
