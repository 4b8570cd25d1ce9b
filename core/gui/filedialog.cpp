#include "core/gui/filedialog.h"
#include "core/cado.h"
#include "core/databasefiles.h"
#include "core/msgbox.h"
#include "core/session.h"
#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QStyle>
#include <optional>

namespace FileDialog {
namespace {
std::optional<QString> &next()
{
    static std::optional<QString> n;
    return n;
}
Request &last()
{
    static Request r;
    return r;
}
std::optional<QString> takeNext(const QString &title, const QString &dir, const QString &filter, bool save)
{
    last() = Request{title, dir, filter, save};
    std::optional<QString> n = next();
    next().reset();
    return n;
}

// The file list's headings, kinds and dates in the program's own Japanese: the toolkit's file
// model names folders in English and dates by the system locale ("17 Dec 2026").
class JapaneseFileTexts : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (files && role == Qt::DisplayRole && index.isValid()) {
            const QModelIndex source = mapToSource(index);
            if (index.column() == 2)
                return kindText(files->fileInfo(source));
            if (index.column() == 3)
                return files->lastModified(source).toString(QStringLiteral("yyyy/MM/dd HH:mm"));
        }
        return QIdentityProxyModel::data(index, role);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        static const QStringList headings{QStringLiteral("名前"), QStringLiteral("サイズ"), QStringLiteral("種類"),
                                          QStringLiteral("更新日時")};
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < headings.size())
            return headings.at(section);
        return QIdentityProxyModel::headerData(section, orientation, role);
    }

    static QString kindText(const QFileInfo &info)
    {
        if (info.isDir())
            return QStringLiteral("フォルダー");
        const QString suffix = info.suffix();
        return suffix.isEmpty() ? QStringLiteral("ファイル") : suffix + QStringLiteral(" ファイル");
    }
};

// Icons and kinds from the name alone. The toolkit's own provider reads a file's first bytes to
// learn its type, and opening and closing the open database that way drops every lock the engine
// holds on it: other programs on the file would then take it for unused.
class NameOnlyIcons : public QAbstractFileIconProvider
{
public:
    QIcon icon(IconType type) const override
    {
        return QApplication::style()->standardIcon(type == Folder || type == Drive ? QStyle::SP_DirIcon
                                                                                    : QStyle::SP_FileIcon);
    }
    QIcon icon(const QFileInfo &info) const override { return icon(info.isDir() ? Folder : File); }
    QString type(const QFileInfo &info) const override { return JapaneseFileTexts::kindText(info); }
};

// The one place that shapes every picker: the toolkit's own dialog, so that its list carries the
// texts above, and icons that never open a file.
void prepare(QFileDialog &dialog, NameOnlyIcons &icons)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(&icons);
    dialog.setProxyModel(new JapaneseFileTexts(&dialog));
}

QString run(QWidget *parent, const QString &title, const QString &dir, const QString &filter, bool save,
            bool askOverwrite = true)
{
    NameOnlyIcons icons;
    QFileDialog dialog(parent, title, dir, filter);
    prepare(dialog, icons);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !askOverwrite);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}
// Whether path names the session's open embedded database or a file of its journal: read by
// hand, its closing would drop the engine's locks on the database; written, it destroys it.
bool isOpenDatabase(const QString &path)
{
    return !path.isEmpty() && GobjCADO && GobjCADO->isEmbedded() && DatabaseFiles::isPartOf(GobjCADO->GstrDB, path);
}

// A file to be read or written is never the database in use.
QString allowed(const QString &path)
{
    if (!isOpenDatabase(path))
        return path;
    MsgBox::warn(QStringLiteral("使用中のデータベースファイルは選択できません。"), QStringLiteral("ファイル選択不可"));
    return {};
}

} // namespace

QString getOpenFileName(QWidget *parent, const QString &title, const QString &dir, const QString &filter)
{
    if (auto n = takeNext(title, dir, filter, false))
        return allowed(*n);
    return allowed(run(parent, title, dir, filter, false));
}

QString getSaveFileName(QWidget *parent, const QString &title, const QString &dir, const QString &filter,
                        bool askOverwrite)
{
    if (auto n = takeNext(title, dir, filter, true))
        return allowed(*n);
    return allowed(run(parent, title, dir, filter, true, askOverwrite));
}

QString getExistingDirectory(QWidget *parent, const QString &title, const QString &dir)
{
    if (auto n = takeNext(title, dir, QString(), false))
        return *n;
    NameOnlyIcons icons;
    QFileDialog dialog(parent, title, dir);
    prepare(dialog, icons);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

void setNextFile(const QString &path) { next() = path; }
void clearNext() { next().reset(); }
Request lastRequest() { return last(); }

} // namespace FileDialog
