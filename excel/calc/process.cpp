#include "excel/calc/process.h"
#include "excel/calc/calcerror.h"
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QDateTime>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QUrl>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace Calc::Process {
namespace {

const QString kOwnerFile = QStringLiteral("owner");
const QString kPidFile = QStringLiteral("pid");
const QString kShownFile = QStringLiteral("shown");

bool writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QByteArray kItemsEnd = QByteArrayLiteral("</oor:items>");

// A shown report speaks Japanese whatever the desktop's language (where the language pack is
// there). Written into every profile, a copied one too: a first start without the Japanese
// pack clears the interface language it was given, and its profile would keep the English
// interface after the pack came.
QByteArray languageItems()
{
    return QByteArrayLiteral(
        "<item oor:path=\"/org.openoffice.Setup/L10N\"><prop oor:name=\"ooSetupSystemLocale\" oor:op=\"fuse\">"
        "<value>ja-JP</value></prop></item>\n"
        "<item oor:path=\"/org.openoffice.Office.Linguistic/General\"><prop oor:name=\"DefaultLocale_CJK\" "
        "oor:op=\"fuse\"><value>ja-JP</value></prop></item>\n"
        "<item oor:path=\"/org.openoffice.Office.Linguistic/General\"><prop oor:name=\"UILocale\" "
        "oor:op=\"fuse\"><value>ja</value></prop></item>\n");
}

// Without a last-version entry the program runs its graphics self-tests at every start
// (seconds each time); the other entries keep first-start dialogs and tips away.
QByteArray seededProfile()
{
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
        "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
        "<item oor:path=\"/org.openoffice.Setup/Product\"><prop oor:name=\"ooSetupLastVersion\" oor:op=\"fuse\">"
        "<value>99.9</value></prop></item>\n"
        "<item oor:path=\"/org.openoffice.Office.Common/Misc\"><prop oor:name=\"FirstRun\" oor:op=\"fuse\">"
        "<value>false</value></prop></item>\n"
        "<item oor:path=\"/org.openoffice.Office.Common/Misc\"><prop oor:name=\"ShowTipOfTheDay\" oor:op=\"fuse\">"
        "<value>false</value></prop></item>\n"
        "<item oor:path=\"/org.openoffice.Office.Recovery/AutoSave\"><prop oor:name=\"Enabled\" oor:op=\"fuse\">"
        "<value>false</value></prop></item>\n")
        + languageItems() + kItemsEnd + '\n';
}

// A copied profile's settings with the language entries of languageItems() in place of the
// ones the seed's start left (the program writes one entry a line).
QByteArray withLanguageItems(const QByteArray &settings)
{
    const qsizetype end = settings.lastIndexOf(kItemsEnd);
    if (end < 0)
        return {};
    QByteArray out;
    for (const QByteArray &line : settings.left(end).split('\n')) {
        const bool language = line.contains("oor:name=\"UILocale\"") || line.contains("oor:name=\"ooSetupSystemLocale\"")
                              || line.contains("oor:name=\"DefaultLocale_CJK\"");
        if (!language && !line.isEmpty())
            out += line + '\n';
    }
    return out + languageItems() + kItemsEnd + '\n';
}

bool groupAlive(pid_t pgid) { return pgid > 0 && (::kill(-pgid, 0) == 0 || errno == EPERM); }

bool processAlive(pid_t pid) { return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM); }

// A pid from a file may have been reused by an unrelated process: only a spreadsheet
// process chain is ever killed.
bool looksLikeOurProgram(pid_t pid)
{
    const QByteArray cmd = readFile(QStringLiteral("/proc/%1/cmdline").arg(pid));
    return cmd.contains("oosplash") || cmd.contains("soffice");
}

// A profile that has been through one full start. A new profile makes the program set up its
// extensions and then restart itself, which doubles the start time; a copy of a started
// profile does not.
QString seedDir() { return QDir(baseFolder()).filePath(QStringLiteral("seed")); }

const QString kInstallationFile = QStringLiteral("installation");

// What a seed was made from: the installation's version and build, its language packs and its
// window-system plugins, each file with its size and time. A seed of another installation
// carries that one's first-start choices (an interface language picked without the Japanese
// pack, the extensions it registered) into every profile copied from it.
QByteArray installationStamp()
{
    const QDir program(QStringLiteral(KORVANI_LO_PROGRAM_DIR));
    const QString root = QFileInfo(program.path()).path();
    QByteArray stamp = readFile(program.filePath(QStringLiteral("versionrc")));
    const std::pair<QString, QStringList> places[] = {
        {program.path(), {QStringLiteral("libvclplug_*")}},
        {program.filePath(QStringLiteral("resource")), {}},
        {root + QStringLiteral("/share/registry"), {}},
        {root + QStringLiteral("/share/registry/res"), {}}};
    for (const auto &[dir, filter] : places) {
        const auto entries = QDir(dir).entryInfoList(filter, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo &e : entries)
            stamp += '\n' + QFile::encodeName(e.filePath()) + ' ' + QByteArray::number(e.size()) + ' '
                     + QByteArray::number(e.lastModified().toSecsSinceEpoch());
    }
    return stamp;
}

bool copyTree(const QString &from, const QString &to)
{
    QDir src(from);
    if (!QDir().mkpath(to))
        return false;
    const auto entries = src.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo &e : entries) {
        const QString target = QDir(to).filePath(e.fileName());
        if (e.isDir() ? !copyTree(e.filePath(), target) : !QFile::copy(e.filePath(), target))
            return false;
    }
    return true;
}

bool copySeed(const QString &profileDir)
{
    const QString user = profileDir + QStringLiteral("/user");
    if (!copyTree(seedDir() + QStringLiteral("/user"), user))
        return false;
    const QString settings = user + QStringLiteral("/registrymodifications.xcu");
    const QByteArray mended = withLanguageItems(readFile(settings));
    return !mended.isEmpty() && writeFile(settings, mended);
}

// A seed of another installation is put aside and removed; the next start that ends well
// keeps its profile as the new seed.
void dropStaleSeed()
{
    if (!QFileInfo::exists(seedDir()) || readFile(QDir(seedDir()).filePath(kInstallationFile)) == installationStamp())
        return;
    static std::atomic<int> counter{0};
    const QString aside = seedDir() + QStringLiteral(".old-%1-%2").arg(::getpid()).arg(++counter);
    if (QDir().rename(seedDir(), aside))
        QDir(aside).removeRecursively();
}

// The program reads and writes files under names outside ASCII (the templates' folder
// テンプレート) only when its locale's character set is UTF-8: where the environment sets none (a
// bare system, a service) or another, it gets C.UTF-8, which the C library always has. The rest
// of the locale stays as the environment has it.
std::vector<QByteArray> spawnEnvironment()
{
    auto value = [](const char *name) { return QByteArray(::getenv(name)); };
    QByteArray ctype = value("LC_ALL");
    const char *setting = "LC_ALL";
    if (ctype.isEmpty()) {
        ctype = value("LC_CTYPE");
        setting = "LC_CTYPE";
    }
    if (ctype.isEmpty())
        ctype = value("LANG");
    const QByteArray lower = ctype.toLower();
    const bool utf8 = lower.contains("utf-8") || lower.contains("utf8");
    if (!ctype.isEmpty() && utf8) {
        std::vector<QByteArray> same;
        for (char **e = environ; *e; ++e)
            same.emplace_back(*e);
        return same;
    }
    const QByteArray replaced = QByteArray(setting) + '=';
    std::vector<QByteArray> env;
    for (char **e = environ; *e; ++e)
        if (!QByteArray(*e).startsWith(replaced))
            env.emplace_back(*e);
    env.push_back(replaced + "C.UTF-8");
    return env;
}

} // namespace

bool haveSeed()
{
    return QFileInfo::exists(seedDir() + QStringLiteral("/user"))
           && readFile(QDir(seedDir()).filePath(kInstallationFile)) == installationStamp();
}

void keepAsSeed(const Instance &i)
{
    dropStaleSeed();
    if (haveSeed())
        return;
    // Built aside and renamed into place, so that a concurrent start never copies half of it.
    const QString user = i.profileDir + QStringLiteral("/user");
    QFile::remove(user + QStringLiteral("/.lock"));
    const QString staging = seedDir() + QStringLiteral(".") + QFileInfo(i.profileDir).fileName();
    if (QDir().mkpath(staging) && writeFile(QDir(staging).filePath(kInstallationFile), installationStamp())
        && QDir().rename(user, staging + QStringLiteral("/user")) && QDir().rename(staging, seedDir()))
        return;
    QDir(staging).removeRecursively();
}

QString baseFolder() { return QDir::temp().filePath(QStringLiteral("korvani-calc-%1").arg(::getuid())); }

bool windowSystemAvailable()
{
    const bool display = !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    return display
           && !QDir(QStringLiteral(KORVANI_LO_PROGRAM_DIR)).entryList({QStringLiteral("libvclplug_*.so")}, QDir::Files).isEmpty();
}

QString programPath() { return QStringLiteral(KORVANI_LO_PROGRAM_DIR "/soffice"); }

Instance spawn(bool headless)
{
    const QString program = programPath();
    if (!QFile::exists(program))
        throw Error(ErrNotInstalled, QStringLiteral("表計算ソフト（%1）が見つかりません。").arg(program));
    QDir base(baseFolder());
    if (!base.mkpath(QStringLiteral(".")))
        throw Error(ErrStartFailed, QStringLiteral("作業フォルダ（%1）を作成できません。").arg(base.path()));
    ::chmod(QFile::encodeName(base.path()).constData(), 0700);

    Instance in;
    const quint32 tag = QRandomGenerator::global()->generate();
    static std::atomic<int> counter{0};
    const QString id = QStringLiteral("%1-%2-%3").arg(::getpid()).arg(++counter).arg(tag, 8, 16, QChar(u'0'));
    in.profileDir = base.filePath(id);
    in.pipeName = QStringLiteral("korvani-") + id;
    // The seed's settings hold the entries the first start wrote (such as the check of the
    // installed version); without them the program would restart itself again.
    dropStaleSeed();
    const QString user = in.profileDir + QStringLiteral("/user");
    bool made = QDir().mkpath(user);
    // A seed removed while it was copied leaves a fresh profile.
    if (made && !(haveSeed() && copySeed(in.profileDir))) {
        QDir(user).removeRecursively();
        made = QDir().mkpath(user) && writeFile(user + QStringLiteral("/registrymodifications.xcu"), seededProfile());
    }
    if (!made || !writeFile(in.profileDir + u'/' + kOwnerFile, QByteArray::number(::getpid())))
        throw Error(ErrStartFailed, QStringLiteral("作業フォルダ（%1）に書き込めません。").arg(in.profileDir));

    QList<QByteArray> args = {QFile::encodeName(program), "--norestore", "--nologo", "--nodefault", "--nolockcheck",
                              "-env:UserInstallation=" + QUrl::fromLocalFile(in.profileDir).toEncoded(),
                              "--accept=pipe,name=" + in.pipeName.toUtf8() + ";urp;StarOffice.ComponentContext"};
    // An invisible instance outlives its last window: one with windows (a report to be shown)
    // must end when its user closes the last of them, as the program opens none of its own
    // (no start centre, no logo) until a report is shown.
    if (headless) {
        args.insert(1, "--invisible");
        args.insert(1, "--headless");
    }
    std::vector<char *> argv;
    for (QByteArray &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    const QByteArray log = QFile::encodeName(in.profileDir + QStringLiteral("/soffice.log"));
    posix_spawn_file_actions_t fa;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, log.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&fa, 1, 2);
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawnattr_setpgroup(&attr, 0);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGCHLD);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    std::vector<QByteArray> env = spawnEnvironment();
    std::vector<char *> envp;
    for (QByteArray &e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    const int rc = posix_spawn(&in.pid, argv[0], &fa, &attr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) {
        removeProfile(in);
        throw Error(ErrStartFailed, QStringLiteral("表計算ソフトを起動できません（%1）。").arg(QString::fromLocal8Bit(strerror(rc))));
    }
    writeFile(in.profileDir + u'/' + kPidFile, QByteArray::number(in.pid));
    return in;
}

bool running(const Instance &i)
{
    if (i.pid <= 0)
        return false;
    int status = 0;
    const pid_t r = ::waitpid(i.pid, &status, WNOHANG);
    if (r == 0)
        return true;
    if (r < 0 && errno == ECHILD) // not our child (any more): ask the system
        return processAlive(i.pid);
    return false;
}

bool waitForExit(const Instance &i, int ms)
{
    for (int waited = 0;; waited += 20) {
        if (!running(i))
            return true;
        if (waited >= ms)
            return false;
        ::usleep(20 * 1000);
    }
}

void kill(const Instance &i)
{
    if (i.pid <= 0)
        return;
    ::kill(-i.pid, SIGKILL);
    ::kill(i.pid, SIGKILL);
    waitForExit(i, 5000);
}

QString pipeSocket(const Instance &i) { return QStringLiteral("/tmp/OSL_PIPE_%1_%2").arg(::getuid()).arg(i.pipeName); }

namespace {
// The program's own single-instance pipe, named after the address of its profile: the MD5 of
// that address's UTF-16 text, each byte in hexadecimal without a leading zero. Only a normal end
// removes the socket; a killed program leaves it in /tmp, one for every report it made.
QString singleInstanceSocket(const QString &profileDir)
{
    const QString url = QString::fromUtf8(QUrl::fromLocalFile(profileDir).toEncoded());
    const QByteArray digest = QCryptographicHash::hash(
        QByteArrayView(reinterpret_cast<const char *>(url.utf16()), url.size() * qsizetype(sizeof(char16_t))),
        QCryptographicHash::Md5);
    QString hex;
    for (const char b : digest)
        hex += QString::number(uchar(b), 16);
    return QStringLiteral("/tmp/OSL_PIPE_%1_SingleOfficeIPC_%2").arg(::getuid()).arg(hex);
}
} // namespace

void removeProfile(const Instance &i)
{
    // A killed program leaves its pipe's socket behind.
    if (!i.pipeName.isEmpty())
        QFile::remove(pipeSocket(i));
    if (!i.profileDir.isEmpty() && i.profileDir.startsWith(baseFolder())) {
        QFile::remove(singleInstanceSocket(i.profileDir));
        QDir(i.profileDir).removeRecursively();
    }
}

void leaveToUser(const Instance &i)
{
    writeFile(i.profileDir + u'/' + kShownFile, QByteArray::number(i.pid));
    // The child must be reaped when the user ends it, or it stays a zombie of this program.
    const pid_t pid = i.pid;
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

void cleanStale()
{
    QDir base(baseFolder());
    const QStringList dirs = base.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &name : dirs) {
        if (name.startsWith(QStringLiteral("seed")))
            continue;
        const QString dir = base.filePath(name);
        const pid_t pid = readFile(dir + u'/' + kPidFile).trimmed().toInt();
        // A profile being made has no owner file yet: its folder name begins with the pid of
        // the program making it.
        pid_t owner = readFile(dir + u'/' + kOwnerFile).trimmed().toInt();
        if (owner <= 0)
            owner = name.section(u'-', 0, 0).toInt();
        const bool alive = groupAlive(pid);
        if (QFile::exists(dir + u'/' + kShownFile)) {
            if (!alive) // the user has ended a report that was left to him
                QDir(dir).removeRecursively();
            continue;
        }
        if (owner == ::getpid() || processAlive(owner))
            continue; // another program's report in progress
        if (alive && looksLikeOurProgram(pid)) {
            ::kill(-pid, SIGKILL);
            for (int i = 0; i < 100 && groupAlive(pid); ++i)
                ::usleep(20 * 1000);
        }
        if (!groupAlive(pid)) {
            QDir(dir).removeRecursively();
            QFile::remove(QStringLiteral("/tmp/OSL_PIPE_%1_korvani-%2").arg(::getuid()).arg(name));
            QFile::remove(singleInstanceSocket(dir));
        }
    }
}

} // namespace Calc::Process
