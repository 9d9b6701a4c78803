/*
 * Sends a closed shift through operations looked up by name in the form registry and tells the
 * user the outcome. SendClosedShiftAndTell first makes sure the send operation is registered, then
 * asks HeadOfficeNamedOrSayWaiting, and only then sends. A flag shared by all callers keeps the
 * waiting message to one showing until it is reset.
 */
#include "ShiftSend.h"

#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"

#include <QDate>

using namespace Qt::Literals::StringLiterals;

namespace
{

bool g_waitsTold = false;

} // namespace

QString ShiftSentText()
{
    return u"اطلاعات شیفت کاری به درستی برای مرکز ارسال شد."_s;
}

QString ShiftSendFailedText()
{
    return u"در ارسال اطلاعات شیفت کاری به مرکز خطایی رخ داده است."_s + u'\n' +
           u"لطفاً پس از طی  چند دقیقه مجدداً تلاش نمایید"_s;
}

QString ShiftWaitsForHeadOfficeText()
{
    return u"برای این شعبه مرکزی تنظیم نشده است و اطلاعات شیفت کاری به مرکز ارسال نشد."_s + u'\n' +
           u"شیفت در «لیست شیفت های ارسال نشده» می ماند و پس از تنظیم مرکز در «تنظيمات شعبه» ارسال می شود."_s;
}

void ResetShiftWaitsTold()
{
    g_waitsTold = false;
}

// An unregistered check counts as a named head office, so the send still goes ahead.
bool HeadOfficeNamedOrSayWaiting()
{
    // An outlet with no head office tried nothing: telling it a failure would send the user looking for a
    // fault that is not there, every settlement.
    if (!IsFormOperationRegistered(u"OutletHeadOfficeNamed"_s) ||
        CallFormOperation(u"OutletHeadOfficeNamed"_s).toBool())
        return true;
    if (!g_waitsTold) {
        g_waitsTold = true;
        ShowInfoMessage(ShiftWaitsForHeadOfficeText());
    }
    return false;
}

bool SendClosedShiftAndTell(qint32 shiftId, const QString& chCode, const QString& chrCode)
{
    if (!IsFormOperationRegistered(u"SendClosedShiftDataToCenter"_s)) {
        SayFunctionNotAvailable();
        return false;
    }
    if (!HeadOfficeNamedOrSayWaiting())
        return false;
    // A result that does not convert to true counts as a failed send. The date is the machine's
    // current day, such as 2024/03/05.
    const bool sent =
        CallFormOperation(u"SendClosedShiftDataToCenter"_s,
                          {shiftId, chCode, chrCode, QDate::currentDate().toString(u"yyyy/MM/dd"_s)})
            .toBool();
    ShowInfoMessage(sent ? ShiftSentText() : ShiftSendFailedText());
    return sent;
}
