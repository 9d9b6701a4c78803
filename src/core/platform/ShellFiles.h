#pragma once

// Copying, moving and deleting files and folders for company creation and backup. A source names a file,
// a folder (its whole tree) or files of one folder by a wildcard mask in its last part ("dir/*.bak";
// only files match, never folders). Each returns true only when every file it was given was handled;
// a source that matches nothing is a failure.

#include <QString>

// Copies the source into the target folder (made when missing), replacing files of the same name. A
// single file may also be copied to a target that is not a folder: that is the new file's path. A
// folder's tree is copied into the target as its contents; symbolic links are copied as links.
bool ShellCopyFiles(const QString& source, const QString& target);

// As ShellCopyFiles, and each source file is gone afterwards; a moved folder is removed once empty.
bool ShellMoveFiles(const QString& source, const QString& target);

// Deletes the file, the folder with everything below it, or the matching files, without asking. A
// symbolic link is removed itself: what it points to is never touched.
bool ShellDeleteFiles(const QString& path);
