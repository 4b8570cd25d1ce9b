#pragma once
#include <QString>

// The program's help: a set of HTML pages (help/index.html in the program folder unless the
// installation names another file), opened with the desktop's handler for them.
namespace Help {
void setHelpFile(const QString &path);
QString helpFile();
// Opens the help file; when there is none or the desktop could not open it, says so and
// returns false.
bool showHelp();
} // namespace Help
