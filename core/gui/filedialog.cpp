#include "core/gui/filedialog.h"
#include <QFileDialog>
#include <optional>

namespace FileDialog {
namespace {
std::optional<QString> &next()
{
    static std::optional<QString> n;
    return n;
}
std::optional<QString> takeNext()
{
    std::optional<QString> n = next();
    next().reset();
    return n;
}
} // namespace

QString getOpenFileName(QWidget *parent, const QString &title, const QString &dir, const QString &filter)
{
    if (auto n = takeNext())
        return *n;
    return QFileDialog::getOpenFileName(parent, title, dir, filter);
}

QString getSaveFileName(QWidget *parent, const QString &title, const QString &dir, const QString &filter)
{
    if (auto n = takeNext())
        return *n;
    return QFileDialog::getSaveFileName(parent, title, dir, filter);
}

void setNextFile(const QString &path) { next() = path; }
void clearNext() { next().reset(); }

} // namespace FileDialog
