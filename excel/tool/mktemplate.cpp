// Builds the report templates from their text descriptions:
//   korvani_mktemplate OUTDIR DESCRIPTION.txt...
// Each description NAME.txt becomes OUTDIR/NAME.xls holding the one sheet it describes.
#include "excel/calc/application.h"
#include "excel/calc/calcerror.h"
#include "excel/templatedesc.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication qapp(argc, argv);
    const QStringList args = qapp.arguments().mid(1);
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: korvani_mktemplate OUTDIR DESCRIPTION.txt...\n");
        return 2;
    }
    const QDir out(args.first());
    // mkpath on "." creates OUTDIR itself with its missing parents, and also succeeds when the
    // directory is already there.
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(out.path()));
        return 1;
    }
    // Read every description first: a fault in one fails the build before anything starts.
    QList<QPair<QString, TemplateDescription>> jobs;
    for (const QString &path : args.mid(1)) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "%s: cannot read\n", qPrintable(path));
            return 1;
        }
        TemplateDescription desc;
        QString error;
        if (!parseTemplate(QString::fromUtf8(f.readAll()), desc, error)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(error));
            return 1;
        }
        // completeBaseName drops only the last suffix, so forms/monthly.v2.txt becomes
        // OUTDIR/monthly.v2.xls. The source folder is lost, so the base names must differ within
        // one run: of two equal ones the later would replace the earlier.
        jobs.append({out.filePath(QFileInfo(path).completeBaseName() + QStringLiteral(".xls")), desc});
    }
    try {
        Calc::Application app;
        for (const auto &[target, desc] : jobs) {
            Calc::Workbook book = app.addWorkbook();
            Calc::Sheet sheet = book.activeSheet();
            // A new workbook may come with several sheets; all but the active one go. This runs
            // before applyTemplate, which names the sheet.
            for (const QString &other : book.sheetNames())
                if (other != sheet.name())
                    book.worksheet(other).remove();
            applyTemplate(desc, sheet);
            app.cell(1, 1).select();
            // The book is saved under a side name first, so a save that throws leaves an earlier
            // template in place. QFile::rename does not overwrite an existing file, hence the
            // removal just before it.
            const QString partial = target + QStringLiteral(".part");
            book.saveCopyAs(partial, QStringLiteral("xls"));
            QFile::remove(target);
            if (!QFile::rename(partial, target)) {
                std::fprintf(stderr, "%s: cannot write\n", qPrintable(target));
                return 1;
            }
            book.close();
        }
        app.quit();
    } catch (const Calc::Error &e) {
        // Exit code 1 stands for a failed run, 2 for a wrong command line.
        std::fprintf(stderr, "korvani_mktemplate: %s (%d)\n", qPrintable(e.description()), e.number());
        return 1;
    }
    return 0;
}
