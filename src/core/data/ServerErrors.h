#pragma once

// How forms read and show the errors of the server: the constraint a refused write names, and the shared
// texts that carry the server's error number and message.

#include "server/engine/EngineError.h"

#include <QString>

// True when the error names the constraint: by the engine's constraint name, in the server's message or in
// the error's own text (case ignored). A name that begins another ("IX_Guys" of "IX_Guys_Acc") must be tested
// after the longer one.
bool ErrorNames(const engine::EngineError& error, const QString& constraint);
// base + line break + the error number ("0" when the server gave none) + line break + the server's message.
QString ServerErrorText(const QString& base, const engine::EngineError& error);

QString DbInsertErrorText(); // "خطا در درج مقدار جديد در بانک اطلاعاتي"
QString DbDeleteErrorText(); // "خطا در حذف اطلاعات از بانک اطلاعاتي"
QString DbOperationErrorText(); // "خطا در هنگام انجام عمليات در بانک اطلاعاتي"
// A voucher procedure's refusal in a closed year (the next year holds its balances).
QString ClosedYearText(); // "حسابهاي اين سال مالي بسته شده است و سند قابل تغيير نمي باشد"
