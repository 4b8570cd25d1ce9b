#include "core/gui/help.h"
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

void GsubSetHelpFile(const QString &path) { file() = path; }
QString helpFile() { return file(); }

bool GsubShowHelp()
{
    if (file().isEmpty() || !QFileInfo::exists(file()))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file()));
}
} // namespace Help
