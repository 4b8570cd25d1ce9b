#pragma once
// What a reader of Excel 97-2003 files that is not LibreOffice finds in a workbook (xlsdump.py
// run by the system's Python with xlrd): its format, its sheets, and every non-empty cell with
// its font. The test target defines KORVANI_SYSTEM_PYTHON and KORVANI_XLSDUMP.
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>

inline QJsonObject xlsDump(const QString &file, QString &error)
{
    QProcess p;
    p.start(QStringLiteral(KORVANI_SYSTEM_PYTHON), {QStringLiteral(KORVANI_XLSDUMP), file});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        error = QString::fromUtf8(p.readAllStandardError());
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}
