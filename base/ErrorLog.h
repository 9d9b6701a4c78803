#pragma once

// The error log: a text file beside the executable, named like it with ".log", that collects every
// caught error. Each entry is two lines ended by CR LF:
//   Occure an error in Form :(<form>) On:<date and time>:<message>      (LogFormError)
//   Occure an error in :(<source>) On:<date and time>:<message>         (LogError)
// then 83 "-". The time stamp is the process format settings' short date and long time format. A
// message with line breaks is written as it is. Text is UTF-8.
//
// Several programs may share one program folder and so one log: each entry is appended in one write
// under an exclusive lock of the file, so entries of two processes never mix.

#include <QString>

#include <exception>
#include <stdexcept>

// The log could not be opened or written. Callers log inside their own handlers, so this leaves them.
class ErrorLogFailure : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The source name of entries written by the unhandled-exception handler.
inline const QString kUnhandledErrorSource = QString(29, u'-');

void LogFormError(const QString& formName, const std::exception& e);
// For a caught error that is not a std::exception (catch (...)) or a message already in hand.
void LogFormError(const QString& formName, const QString& message);
void LogError(const QString& source, const QString& message);

// The log's path: the executable's path with its suffix replaced by ".log", unless set.
QString ErrorLogFileName();
// Another path (tests, a read-only program folder); empty goes back to the default.
void SetErrorLogFileName(const QString& path);

// The card reader's log line: "Occure an error in Form :(<text>) On:<date and time>:" and the line of "-".
inline void LogCardError(const QString& text)
{
    LogFormError(text, QString());
}
