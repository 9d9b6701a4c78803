#pragma once

// A cash or term-cheque line of a temporary money voucher changed through the shared line editor
// (core/ui/MoneyLineEditor.h): the line read by its V_SysNo, the editor filled, and on confirm the line
// written back through the store (one server call). Lines of the other kinds are not edited here.

#include "core/ui/MoneyLineEditor.h"

#include <QString>

class QWidget;

namespace payments
{

// True when the line was changed. `partyName` is the voucher's counter-party; `nuVajh` the issued voucher
// under correction (empty for none).
bool EditTmpMoneyLine(QWidget* owner, EditVajh kind, qint64 sysNo, const QString& partyName,
                      const QString& nuVajh, const QString& formName);

} // namespace payments
