#pragma once

// Rewrites the workstation's report folder from the templates stored in RepItem, so every template file
// matches the stored one. Files without a row stay; each file is written beside and renamed over the
// old one, so a failure keeps the earlier file.

#include <QString>
#include <QStringList>

namespace engine
{
class Connection;
}

namespace report
{

struct ReportFolderSyncResult {
    bool asked = false;     // the folder held files and the user was asked
    bool cancelled = false; // the user did not go on: nothing written
    int written = 0;
    QStringList skipped; // stored names that are no plain file name, not written
    QString failed;      // the file that could not be written (the rest not written); empty when none
};

// The folder's files are replaced after the user agrees (asked only when the folder is not empty).
// Skipped names and a failure are told to the user.
ReportFolderSyncResult SynchroniseReportFolder(engine::Connection& master, int companyId,
                                               const QString& folder);

// Registers the operation "SynReportToServer" on the year connection's report folder and the master
// connection.
void registerReportFolderSync();

} // namespace report
