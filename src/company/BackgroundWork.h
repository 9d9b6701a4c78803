#pragma once

// Long backup work off the main thread: the window stays painted and its progress bar moves, while the
// caller's dialog is disabled so that nothing else starts meanwhile.

#include <QString>

#include <functional>

class QProgressBar;
class QWidget;

using WorkProgress = std::function<void(int percent)>;

// Runs `work` on a worker thread and waits for it with the event loop running. The progress it tells
// is shown in `bar` (may be null); `busy` (may be null) is disabled meanwhile. The work's exception is
// thrown again here.
void RunInBackground(const std::function<void(const WorkProgress&)>& work, QProgressBar* bar = nullptr,
                     QWidget* busy = nullptr);
