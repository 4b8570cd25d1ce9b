/*
 * Keeps one shared help path and opens that file through the desktop, or warns naming the path.
 */
#include "core/gui/help.h"
#include "core/msgbox.h"
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace Help {
namespace {
QString &file()
{
    static QString f;
    return f;
}
} // namespace

void setHelpFile(const QString &path) { file() = path; }
QString helpFile() { return file(); }

bool showHelp()
{
    // openUrl runs only for a set path whose file exists.
    if (!file().isEmpty() && QFileInfo::exists(file()) && QDesktopServices::openUrl(QUrl::fromLocalFile(file())))
        return true;
    MsgBox::resetPointer();
    MsgBox::warn(QStringLiteral("ヘルプを表示できません。") + u'\r' + file(), QStringLiteral("ヘルプ表示不可"));
    return false;
}
} // namespace Help
