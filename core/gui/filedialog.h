#pragma once
#include <QString>

class QWidget;

// The one seam for file pickers: screens ask here, tests queue the answers.
namespace FileDialog {

// The chosen file's full path, or the empty text when the user cancelled. A file to be read or
// written is never the session's open embedded database or its journal (by any path to it): that
// choice is refused with a message, and answers as a cancel.
QString getOpenFileName(QWidget *parent, const QString &title, const QString &dir, const QString &filter);
// dir may name the proposed file too. With askOverwrite off the caller asks itself, through the
// message seam, before an existing file is replaced.
QString getSaveFileName(QWidget *parent, const QString &title, const QString &dir, const QString &filter,
                        bool askOverwrite = true);
// A folder, chosen from dir on; the empty text when the user cancelled.
QString getExistingDirectory(QWidget *parent, const QString &title, const QString &dir);

// Test side: the next picker returns this path without showing anything (empty: cancelled).
void setNextFile(const QString &path);
void clearNext();
// What the last picker was asked for (shown or answered by setNextFile).
struct Request
{
    QString title, dir, filter;
    bool save = false;
};
Request lastRequest();

} // namespace FileDialog
