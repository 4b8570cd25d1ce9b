#pragma once
#include <QString>

class QWidget;

// The one seam for file pickers: screens ask here, tests queue the answers.
namespace FileDialog {

// The chosen file's full path, or the empty text when the user cancelled.
QString getOpenFileName(QWidget *parent, const QString &title, const QString &dir, const QString &filter);
QString getSaveFileName(QWidget *parent, const QString &title, const QString &dir, const QString &filter);
// A folder, chosen from dir on; the empty text when the user cancelled.
QString getExistingDirectory(QWidget *parent, const QString &title, const QString &dir);

// Test side: the next picker returns this path without showing anything (empty: cancelled).
void setNextFile(const QString &path);
void clearNext();

} // namespace FileDialog
