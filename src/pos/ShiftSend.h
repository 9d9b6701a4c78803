#pragma once

// The send of a closed station's shift to the head office, shared by the settlement and the shift-closing
// form: sent, failed, or (where the outlet names no head office) left waiting, said once.

#include <QString>

// Sends the station's closed shift and tells the user the outcome. Where the outlet's settings name no
// head office, nothing is tried: the shift waits in the list of unsent shifts and the user is told so once
// a session. False when it was not sent.
bool SendClosedShiftAndTell(qint32 shiftId, const QString& chCode, const QString& chrCode);

// True when the outlet's settings name a head office; otherwise the waiting is told (once a session).
bool HeadOfficeNamedOrSayWaiting();

// The texts of a send that went through and of one that failed.
QString ShiftSentText();
QString ShiftSendFailedText();
// The text told when the outlet names no head office.
QString ShiftWaitsForHeadOfficeText();
// Whether that text is still to be told in this session; tests put it back.
void ResetShiftWaitsTold();
