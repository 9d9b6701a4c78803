#pragma once

// The SMS tables of the year database and their procedures.
//
// New_SendSms;1 (Guy_Code, PhoneNum, SmsText, SendFDate, SendFTime, DeliveryCode, all text): one row of the
//   log of messages the gateway accepted. A recipient without a number is refused (-1), nothing written.
// new_BulkSms;1 (B_Name, Mobile, SmsText, SendDate, SendTime, SentInfo): one message queued for the outside
//   sender; SendDate a date (QDate or "yyyy-MM-dd"), stored at midnight; SendTime "hh:mm:ss". A missing
//   mobile or text, or a date or time that does not read, is refused (-1), nothing written.

namespace server::sms
{

enum SmsLogResult {
    SmsLogged = 1,
    SmsRefused = -1,
};

void registerSmsServer();

} // namespace server::sms
