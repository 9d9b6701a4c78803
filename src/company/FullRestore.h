#pragma once

#include <QString>
#include <QWidget>

// A whole installation from a full-backup archive (the new-company page's "ایجاد پایگاه داده با استفاده از
// فایل پشتیبان"): the archive is unpacked into an emptied folder, its sets are found by their headers and
// all verified before anything is touched; then the master database, each fiscal year it lists and the
// report folder are put in place, and the year connection is rebuilt on the restored master's active
// company and year. Each database is restored through the engine's staging, so it is wholly the
// backup's or as it was.
class TFullRestore
{
public:
    explicit TFullRestore(QWidget* owner) : m_owner(owner) {}

    // The open dialog, then Run. True when the master was restored.
    bool ChooseAndRun();
    // The restore from the archive given. True when the master was restored.
    bool Run(const QString& archive);

    // The years whose sets the archive lacked, and those that failed, after Run.
    QStringList MissingYears;
    QStringList FailedYears;
    // The databases were restored but the archive's report folder could not be moved into place: the
    // new-company dialog stays open after its message.
    bool ReportsNotMoved = false;

private:
    QWidget* m_owner;
};
