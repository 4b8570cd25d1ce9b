#pragma once
#include "core/cado.h"
#include "core/msgbox.h"
#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QThread>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

// Another copy of the program starting on the database while this one works on it as a whole:
// a process of the test program's own that, after a pause, opens the database as the login does,
// reads the postal rows and stores one of its own, and tells what it saw.
namespace Newcomer {

inline const char *const kSwitch = "--newcomer";

// The newcomer's side, run by main() when the test program is started with kSwitch. Prints
// "refused" and the message's text, or "read N" and then "stored" when the store reported done.
inline int run(const QString &database, int pauseMs, const QString &key)
{
    QThread::msleep(pauseMs);
    QString shown;
    MsgBox::setHandler([&shown](const MsgBox::Request &r) {
        shown += r.text;
        return MsgBox::AnsOk;
    });
    CADO db;
    db.GstrDB = database;
    db.GfncblnConnection(true);
    if (!db.GfncblnConnection()) {
        std::printf("refused %s\n", shown.toUtf8().constData());
        return 0;
    }
    ResultTable t;
    if (db.GfnclngGetData(QStringLiteral("select count(*) from 郵便番号"), t) != 1) {
        std::printf("failed read %s\n", shown.toUtf8().constData());
        return 0;
    }
    std::printf("read %s\n", t.text(0, 0).toUtf8().constData());
    if (db.GfncblnExecute(QStringLiteral("insert into 郵便番号 values (?, '沖縄県', '', '')"), {key}, false))
        std::printf("stored\n");
    else
        std::printf("failed store %s\n", shown.toUtf8().constData());
    return 0;
}

// The test's side: newcomers started at once, each after its own pause.
class Group
{
public:
    void start(const QString &database, const QList<int> &pausesMs)
    {
        for (int pause : pausesMs) {
            auto p = std::make_unique<QProcess>();
            const QString key = QStringLiteral("99%1").arg(m_procs.size(), 5, 10, QLatin1Char('0'));
            p->start(QCoreApplication::applicationFilePath(),
                     {QString::fromLatin1(kSwitch), database, QString::number(pause), key});
            m_keys << key;
            m_procs.push_back(std::move(p));
        }
    }
    // What each said, once all have ended (each waits at most the busy wait and a little more).
    QStringList finish()
    {
        QStringList said;
        for (auto &p : m_procs) {
            p->waitForFinished(60000);
            said << QString::fromUtf8(p->readAllStandardOutput()).trimmed();
        }
        return said;
    }
    const QStringList &keys() const { return m_keys; }

    // What went wrong, by what each said and whether its row is in the database (stored, asked
    // with its key): a newcomer refused in Japanese has stored nothing; any other read a count
    // beginning with readPrefix (the database as it is after the run) and its store is kept.
    // Empty when nothing did.
    static QString faults(const QStringList &said, const QStringList &keys, const QString &readPrefix,
                          const std::function<bool(const QString &key)> &stored)
    {
        QString out;
        for (int i = 0; i < said.size(); ++i) {
            const bool kept = stored(keys.at(i));
            const bool ok = japaneseRefusal(said[i]) ? !kept
                                                     : said[i].startsWith(QStringLiteral("read ") + readPrefix)
                                                           && said[i].endsWith(QStringLiteral("\nstored")) && kept;
            if (!ok)
                out += said[i] + (kept ? QStringLiteral(" (kept); ") : QStringLiteral(" (not kept); "));
        }
        return out;
    }

    // A refusal in the user's language: no word of a library's English.
    static bool japaneseRefusal(const QString &said)
    {
        static const QRegularExpression latin(QStringLiteral("[A-Za-z]{2,}"));
        return said.startsWith(QStringLiteral("refused ")) && !said.mid(8).isEmpty() && !latin.match(said.mid(8)).hasMatch();
    }

private:
    std::vector<std::unique_ptr<QProcess>> m_procs;
    QStringList m_keys;
};

} // namespace Newcomer
