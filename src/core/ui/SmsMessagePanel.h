#pragma once

// The message panel of the forms that send one text to ticked parties or contacts: the editor, its
// length and message count, "درج نام شخص", "چک کردن صحت پيام" (the "{GName}"-only rule), "حذف کل پيام",
// and the send and back buttons that the form connects.

#include <QString>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

struct SmsMessagePanel {
    QFrame* panel = nullptr;
    QPlainTextEdit* memo = nullptr;
    QLabel *chars = nullptr, *messages = nullptr;
    QPushButton *send = nullptr, *back = nullptr;

    void addName() const; // appends " {GName} "
    void check() const;   // shows whether the text passes
    void updateCounts() const;
};

// The panel, hidden, with `note` under the counts when given; its own buttons are connected.
SmsMessagePanel buildSmsMessagePanel(QWidget* parent, const QString& note = {});
