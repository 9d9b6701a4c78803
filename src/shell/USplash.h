#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

// The splash of the start-up: a small fixed dialog with a label and the progress bar of the steps.
class TFSpalsh : public QDialog
{
    Q_OBJECT
public:
    explicit TFSpalsh(const QString& applicationTitle, QWidget* parent = nullptr);
    ~TFSpalsh() override;

    // "<title> (<process id in upper-case hex>) 111004", built once at creation.
    static QString captionFor(const QString& applicationTitle, qint64 processId);

    // Moves the bar and paints it at once: the message loop does not run during the start-up.
    void setPosition(int position);
    int position() const;

    QLabel* cxLabel1 = nullptr;
    QProgressBar* PBar1 = nullptr;
};

// The splash while it exists; null once it is freed.
inline TFSpalsh* FSpalsh = nullptr;
