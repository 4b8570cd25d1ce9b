#include "app/fixture.h"
#include "core/clock.h"
#include "core/dbsetup.h"
#include "core/gui/fields.h"
#include "core/gui/filedialog.h"
#include "core/login.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/settings.h"
#include "maintenance/fullbackup.h"
#include "maintenance/gui/totalbackup.h"
#include "maintenance/siblings.h"
#include "support/dblocks.h"
#include "support/privatedisplay.h"
#include "support/testdb.h"
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QtTest>

namespace {

const QString kPostal = QStringLiteral("select * from 郵便番号 order by 郵便番号");
const QString kHeld = QStringLiteral("select 会社コード, 使用社員番号, 画面 from 排他制御 order by 会社コード, 使用社員番号, 画面");

QByteArray digest(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

bool held(const QString &kaisha, const QString &shain, const QString &gamen)
{
    return GobjCADO->GfncblnExecute(QStringLiteral("insert into 排他制御 values (?, ?, '', ?, ?)"),
                                    {kaisha, gamen, shain, QString(QStringLiteral("氏名") + shain)}, false);
}

} // namespace

// The whole database backed up and put back through the questions and file dialogs a user sees,
// on both kinds: the session is the user 000001 of company 01 with every right.
class TstTotalBackup : public QObject
{
    Q_OBJECT
    TestDb::Handle m_h;
    std::unique_ptr<ScopedMessages> m_msg;
    std::unique_ptr<ClockLabel> m_clock;

    // The session alone on a database of 300 postal codes, holding one exclusive-use row.
    bool open(TestDb::Kind kind)
    {
        if (!TestDb::openAsMasterUser(m_h, kind))
            return false;
        m_h.db.reset();
        GblnAccess = kind == TestDb::Embedded;
        GintKojinKoushin = 4;
        QList<QVariantList> rows;
        for (int i = 0; i < 300; ++i)
            rows.push_back({QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0')), QStringLiteral("東京都"),
                            QStringLiteral("千代田区"), QStringLiteral("町%1").arg(i)});
        return Schema::insertRows(*GobjCADO, *Schema::find(QStringLiteral("郵便番号")), rows)
               && held(QStringLiteral("01"), QStringLiteral("000001"), QStringLiteral("メインメニュー"));
    }
    QString file(const QString &name) const { return TestDb::tempDir().filePath(name); }
    // A full backup of the session's database through the backup flow.
    QString backUp()
    {
        const QString target = file(QStringLiteral("全体%1.BAK").arg(quintptr(GobjCADO.get())));
        Settings::set(QStringLiteral("KORVANIV1"), QStringLiteral("Setup"), QStringLiteral("ServerBackupFile"), target);
        QFile::remove(target);
        m_msg->rec.answers = {MsgBox::AnsYes};
        FileDialog::setNextFile(target);
        runTotalBackUp(nullptr);
        m_msg->rec.clear();
        return QFileInfo::exists(target) ? target : QString();
    }
    // The restore flow with the backup chosen (embedded) or named by the setting (server).
    void restore(const QString &backup, QList<MsgBox::Answer> answers = {MsgBox::AnsYes})
    {
        Settings::set(QStringLiteral("KORVANIV1"), QStringLiteral("Setup"), QStringLiteral("ServerBackupFile"), backup);
        for (MsgBox::Answer a : answers)
            m_msg->rec.answers.push_back(a);
        FileDialog::setNextFile(backup);
        runTotalRestore(nullptr);
        FileDialog::clearNext();
    }
    // The session's connection takes a write and reads it back.
    static bool sessionWorks()
    {
        return GobjCADO && GobjCADO->GfncblnConnection()
               && GobjCADO->GfncblnExecute(QStringLiteral("insert into 郵便番号 values ('9999999', '沖縄県', '', '')"), false)
               && TestDb::rows(QStringLiteral("select count(*) from 郵便番号 where 郵便番号 = '9999999'")) == QStringList{"1"};
    }

    // Sibling programs are windows of this test program on a display of the test's own; Tavimo is
    // started again as one. False when no display can be had.
    static bool siblingsOn(PrivateDisplay &display)
    {
        if (!display.start())
            return false;
        qputenv("QT_QPA_PLATFORM", "xcb");
        Settings::set(QStringLiteral("KORVANIV1"), QStringLiteral("Setup"), QStringLiteral("TavimoCommand"),
                      QString(QCoreApplication::applicationFilePath() + QStringLiteral(" --window Tavimo")));
        return true;
    }

private slots:
    void initTestCase() { TestDb::tempDir(); }
    void init()
    {
        m_msg = std::make_unique<ScopedMessages>();
        m_clock = std::make_unique<ClockLabel>();
    }
    void cleanup()
    {
        FullBackup::setBeforeReplace({});
        FileDialog::clearNext();
        ClockLabel::setAllRunning(true);
        m_clock.reset();
        GobjCADO.reset();
        m_h = {};
        m_msg.reset();
        GblnAccess = false;
        GintKojinKoushin = 0;
    }

    void backUpEmbedded()
    {
        if (!open(TestDb::Embedded))
            return;
        const QString chosen = file(QStringLiteral("月末"));
        QFile::remove(chosen + QStringLiteral(".BAK"));
        m_msg->rec.answers = {MsgBox::AnsYes};
        FileDialog::setNextFile(chosen);
        runTotalBackUp(nullptr);
        QCOMPARE(m_msg->rec.shown.front().text, QStringLiteral("全データをバックアップします。\rよろしいですか？"));
        QCOMPARE(m_msg->rec.shown.front().title, QStringLiteral("全データバックアップ確認"));
        // Proposed beside the database in use, named by the login date.
        const FileDialog::Request asked = FileDialog::lastRequest();
        QVERIFY(asked.save);
        QCOMPARE(asked.dir, QFileInfo(m_h.path).absolutePath() + QStringLiteral("/2010年04月15日.BAK"));
        QVERIFY(asked.filter.startsWith(QStringLiteral("バックアップ ファイル (*.BAK)")));
        QCOMPARE(m_msg->rec.lastTitle(), QStringLiteral("全データバックアップ終了"));
        const QString target = chosen + QStringLiteral(".BAK");
        QCOMPARE(FullBackup::examine(target), FullBackup::Kind::Ours);
        const QByteArray first = digest(target);

        // The same file again: No keeps it as it was, Yes replaces it.
        QVERIFY(GobjCADO->GfncblnExecute(QStringLiteral("delete from 郵便番号"), false));
        m_msg->rec.clear();
        m_msg->rec.answers = {MsgBox::AnsYes, MsgBox::AnsNo};
        FileDialog::setNextFile(target);
        runTotalBackUp(nullptr);
        QCOMPARE(m_msg->rec.shown.size(), size_t(2));
        QCOMPARE(m_msg->rec.shown[1].text, QStringLiteral("同名のバックアップファイルが存在します。上書きしてよろしいですか？"));
        QCOMPARE(m_msg->rec.shown[1].title, QStringLiteral("上書き確認"));
        QCOMPARE(digest(target), first);
        m_msg->rec.clear();
        m_msg->rec.answers = {MsgBox::AnsYes, MsgBox::AnsYes};
        FileDialog::setNextFile(target);
        runTotalBackUp(nullptr);
        QCOMPARE(m_msg->rec.lastTitle(), QStringLiteral("全データバックアップ終了"));
        QVERIFY(digest(target) != first);

        // A cancelled dialog: nothing after the question.
        m_msg->rec.clear();
        m_msg->rec.answers = {MsgBox::AnsYes};
        FileDialog::setNextFile(QString());
        runTotalBackUp(nullptr);
        QCOMPARE(m_msg->rec.shown.size(), size_t(1));
    }

    void backUpServer()
    {
        if (!open(TestDb::Server))
            return;
        const QString target = backUp();
        QVERIFY(!target.isEmpty());
        QCOMPARE(FullBackup::examineDump(target), FullBackup::Kind::Ours);
        // A file that cannot be written is reported, never as done.
        Settings::set(QStringLiteral("KORVANIV1"), QStringLiteral("Setup"), QStringLiteral("ServerBackupFile"),
                      file(QStringLiteral("no/such/folder/x.backup")));
        m_msg->rec.answers = {MsgBox::AnsYes};
        runTotalBackUp(nullptr);
        QCOMPARE(m_msg->rec.lastTitle(), QStringLiteral("ｴﾗｰ"));
        QCOMPARE(m_msg->rec.shown.size(), size_t(2));
    }

    // A dump that fails over a data-link file that carries a password: the error box shows the
    // tool's reason and no password.
    void failedDumpShowsNoPassword()
    {
        if (!open(TestDb::Server))
            return;
        QFile l(TestDb::writeDataLink(QStringLiteral("no_such_database")));
        QVERIFY(l.open(QIODevice::Append));
        l.write("password=Geheim-7731\n");
        l.close();
        const QString session = GobjCADO->GstrDB;
        GobjCADO->GstrDB = l.fileName();
        const QString target = file(QStringLiteral("failed.backup"));
        Settings::set(QStringLiteral("KORVANIV1"), QStringLiteral("Setup"), QStringLiteral("ServerBackupFile"), target);
        m_msg->rec.answers = {MsgBox::AnsYes};
        runTotalBackUp(nullptr);
        GobjCADO->GstrDB = session;
        QCOMPARE(m_msg->rec.shown.size(), size_t(2));
        QCOMPARE(m_msg->rec.lastTitle(), QStringLiteral("ｴﾗｰ"));
        QVERIFY2(m_msg->rec.lastText().contains(QStringLiteral("no_such_database")), qPrintable(m_msg->rec.lastText()));
        QVERIFY2(!m_msg->rec.lastText().contains(QStringLiteral("Geheim")), qPrintable(m_msg->rec.lastText()));
        // The tool's own exit status (1: it could not connect) is the error's number.
        QVERIFY2(m_msg->rec.lastText().startsWith(QStringLiteral("ｴﾗｰ番号 1\rcmdTotalBackUp でｴﾗｰが発生しました。\r")),
                 qPrintable(m_msg->rec.lastText()));
        QVERIFY(!QFileInfo::exists(target));
        QVERIFY(!QFileInfo::exists(target + QStringLiteral(".part")));
    }

    // A full backup of a database an earlier build left (tables declared since missing, one with
    // fewer columns, an earlier version) put back over today's: the session reconnects to it
    // brought up to date, nothing of today's database is left in it, and its users log in.
    void olderBackupLogsIn_data() { TestDb::addKinds(); }
    void olderBackupLogsIn()
    {
        const TestDb::Kind kind = TestDb::currentKind();
        TestDb::Handle older = TestDb::create(kind);
        if (!older.db)
            return;
        CADO &o = *older.db;
        Fixture::company(o);
        for (const Schema::Table &t : Schema::tablesBackup())
            QVERIFY(o.GfncblnExecute(QStringLiteral("drop table ") + t.name, false));
        QVERIFY(o.GfncblnExecute(QStringLiteral("drop table 郵便番号"), false));
        QVERIFY(o.GfncblnExecute(QStringLiteral("create table 郵便番号 (郵便番号 text, 都道府県名 text)"), false));
        QVERIFY(o.GfncblnExecute(QStringLiteral("insert into 郵便番号 values ('1000001', '東京都')"), false));
        QVERIFY(o.GfncblnExecute(QStringLiteral("update スキーマ版 set 版 = 'earlier'"), false));
        const QString backup = file(QStringLiteral("旧版%1.BAK").arg(int(kind)));
        QFile::remove(backup);
        QString error;
        QVERIFY2(kind == TestDb::Embedded ? FullBackup::backupEmbedded(o, backup, &error)
                                          : FullBackup::backupServer(older.path, backup, &error),
                 qPrintable(error));
        older.db.reset();

        if (!open(kind))
            return;
        // A set made since the backup: not the backup's.
        QVERIFY(GobjCADO->GfncblnExecute(QStringLiteral("insert into バックアップ一覧 (会社コード, 社員番号, バックアップ日時)"
                                                        " values ('01', '000001', '2010/04/15  09:30:00')"),
                                         false));
        restore(backup);
        QCOMPARE(m_msg->rec.shown.size(), size_t(1));
        QCOMPARE(TestDb::rows(QStringLiteral("select 版 from スキーマ版")), QStringList{DbSetup::schemaVersion()});
        QCOMPARE(TestDb::rows(QStringLiteral("select 郵便番号, 都道府県名, 町域名 from 郵便番号")), QStringList{"1000001|東京都|"});
        QCOMPARE(TestDb::rows(QStringLiteral("select count(*) from バックアップ一覧")), QStringList{"0"});

        GobjCADO.reset();
        Clock::setFixed(QDateTime(Fixture::kToday, QTime(9, 5)));
        const Login::Outcome in = Login::tryLogin({"01", "000002", "pw2", m_h.path, {}});
        Clock::setFixed(QDateTime());
        QVERIFY(in.ok);
        QCOMPARE(GstrShainBng, QStringLiteral("000002"));
        QCOMPARE(m_msg->rec.shown.size(), size_t(1));
    }

    void backUpNeedsTheRights_data()
    {
        QTest::addColumn<int>("scope");
        QTest::addColumn<bool>("master");
        QTest::addRow("scope 3") << 3 << true;
        QTest::addRow("no master right") << 4 << false;
    }
    void backUpNeedsTheRights()
    {
        QFETCH(int, scope);
        QFETCH(bool, master);
        if (!open(TestDb::Embedded))
            return;
        GintKojinKoushin = scope;
        GblnMasterKoushin = master;
        runTotalBackUp(nullptr);
        runTotalRestore(nullptr);
        QVERIFY(m_msg->rec.shown.empty());
    }

    // The backup restored over a changed database gives its rows back to a session that goes on
    // working; of the exclusive-use rows, the user's own are those he holds now, and none of the
    // backup's time comes back: neither the other users' of the company nor those of another.
    void roundTrip_data() { TestDb::addKinds(); }
    void roundTrip()
    {
        const TestDb::Kind kind = TestDb::currentKind();
        if (!open(kind))
            return;
        QVERIFY(held(QStringLiteral("01"), QStringLiteral("000001"), QStringLiteral("作業表")));
        QVERIFY(held(QStringLiteral("01"), QStringLiteral("000002"), QStringLiteral("勤務表")));
        QVERIFY(held(QStringLiteral("02"), QStringLiteral("000009"), QStringLiteral("勤務表")));
        const QStringList before = TestDb::rows(kPostal);
        const QString backup = backUp();
        QVERIFY(!backup.isEmpty());

        QVERIFY(GobjCADO->GfncblnExecute(QStringLiteral("delete from 郵便番号 where 郵便番号 < '0000200'"), false));
        QVERIFY(GobjCADO->GfncblnExecute(QStringLiteral("delete from 排他制御 where 使用社員番号 <> '000001' or 画面 = '作業表'"),
                                         false));
        QVERIFY(held(QStringLiteral("01"), QStringLiteral("000001"), QStringLiteral("勤務表")));
        // A table only the session's connection sees: gone once the restore has opened a new one
        // (comparing the objects' addresses would not tell, a new one may take the old address).
        QVERIFY(GobjCADO->GfncblnExecute(QStringLiteral("create temporary table restore_probe (x integer)"), false));
        restore(backup);
        QCOMPARE(m_msg->rec.shown.size(), size_t(1));
        QCOMPARE(m_msg->rec.shown[0].text, QStringLiteral("全データをリストアします。\rよろしいですか？"));
        QCOMPARE(m_msg->rec.shown[0].title, QStringLiteral("全データリストア確認"));
        QVERIFY(!GobjCADO->GfncblnExecute(QStringLiteral("insert into restore_probe values (1)"), true));
        QCOMPARE(TestDb::rows(kPostal), before);
        QCOMPARE(TestDb::rows(kHeld), (QStringList{"01|000001|メインメニュー", "01|000001|勤務表"}));
        QVERIFY(m_clock->isRunning());
        QVERIFY(sessionWorks());
        if (kind == TestDb::Embedded)
            QVERIFY(!QFileInfo::exists(m_h.path + QStringLiteral(".old")));
    }

    // The backup's and the restore's dialogs, and each kind of the program's picker that the other
    // screens use, shown on the database's folder while another program has the file open: the
    // session's locks on it stay as they were while the folder is listed and after the dialog is
    // gone, and a row stored afterwards is seen by the other program.
    void fileDialogsKeepTheLocks_data()
    {
        QTest::addColumn<QString>("chooser");
        for (const char *c : {"full backup", "full restore", "open", "save", "folder"})
            QTest::addRow("%s", c) << QString::fromLatin1(c);
    }
    void fileDialogsKeepTheLocks()
    {
        QFETCH(QString, chooser);
        if (!open(TestDb::Embedded))
            return;
        DbLocks::OtherProgram other(m_h.path);
        QCOMPARE(other.ask(QStringLiteral("select count(*) from 郵便番号")), QStringLiteral("300"));
        const int before = DbLocks::held(m_h.path);
        QVERIFY(before > 0);
        int during = -1;
        // The folder chooser lists folders only: it is seen listing one beside the file.
        QDir(QFileInfo(m_h.path).absolutePath()).mkdir(QStringLiteral("フォルダー"));
        const QString listed = chooser == u"folder" ? QStringLiteral("フォルダー") : QFileInfo(m_h.path).fileName();
        DbLocks::OnDialog shown(listed, [&](QFileDialog *dialog) {
            during = DbLocks::held(m_h.path);
            dialog->reject();
        });
        m_msg->rec.answers = {MsgBox::AnsYes};
        const QString folder = QFileInfo(m_h.path).absolutePath();
        if (chooser == u"full backup")
            runTotalBackUp(nullptr);
        else if (chooser == u"full restore")
            runTotalRestore(nullptr);
        else if (chooser == u"open")
            FileDialog::getOpenFileName(nullptr, QString(), folder, QStringLiteral("*"));
        else if (chooser == u"save")
            FileDialog::getSaveFileName(nullptr, QString(), folder, QStringLiteral("*"));
        else
            FileDialog::getExistingDirectory(nullptr, QString(), folder);
        QCOMPARE(during, before);
        QCOMPARE(DbLocks::held(m_h.path), before);
        QVERIFY(GobjCADO->GfncblnExecute(QStringLiteral("insert into 郵便番号 values ('9999999', '沖縄県', '', '')"), false));
        QCOMPARE(other.ask(QStringLiteral("select count(*) from 郵便番号")), QStringLiteral("301"));
    }

    // The database in use, or a file of its journal, chosen as a file to read (a backup to
    // restore, a postal list, a picture) is refused before anything reads it: the locks stay.
    void openDatabaseNeverChosen_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addRow("the database") << "";
        QTest::addRow("its log") << "-wal";
        QTest::addRow("its shared index") << "-shm";
    }
    void openDatabaseNeverChosen()
    {
        QFETCH(QString, suffix);
        if (!open(TestDb::Embedded))
            return;
        const int before = DbLocks::held(m_h.path);
        QVERIFY(before > 0);
        FileDialog::setNextFile(m_h.path + suffix);
        QCOMPARE(FileDialog::getOpenFileName(nullptr, QString(), QFileInfo(m_h.path).absolutePath(), QStringLiteral("*")),
                 QString());
        QCOMPARE(m_msg->rec.shown.size(), size_t(1));
        QCOMPARE(m_msg->rec.lastText(), QStringLiteral("使用中のデータベースファイルは選択できません。"));
        QCOMPARE(m_msg->rec.lastTitle(), QStringLiteral("ファイル選択不可"));
        QCOMPARE(DbLocks::held(m_h.path), before);
        // Any other file is the user's choice.
        const QString other = file(QStringLiteral("list.csv"));
        FileDialog::setNextFile(other);
        QCOMPARE(FileDialog::getOpenFileName(nullptr, QString(), QString(), QStringLiteral("*")), other);
    }

    // The database in use chosen as the full backup's target, by its name or by a path through a
    // linked folder: refused at the dialog, before the overwrite question and before any copy.
    void openDatabaseNeverTheBackup_data()
    {
        QTest::addColumn<bool>("linked");
        QTest::addRow("its name") << false;
        QTest::addRow("through a linked folder") << true;
    }
    void openDatabaseNeverTheBackup()
    {
        QFETCH(bool, linked);
        if (!open(TestDb::Embedded))
            return;
        const QFileInfo db(m_h.path);
        QString target = m_h.path;
        if (linked) {
            const QString link = file(QStringLiteral("linked-%1").arg(quintptr(GobjCADO.get())));
            QVERIFY(QFile::link(db.absolutePath(), link));
            target = link + u'/' + db.fileName();
        }
        const QStringList before = QDir(db.absolutePath()).entryList(QDir::Files);
        const int locks = DbLocks::held(m_h.path);
        m_msg->rec.answers = {MsgBox::AnsYes};
        FileDialog::setNextFile(target);
        runTotalBackUp(nullptr);
        QCOMPARE(m_msg->rec.shown.size(), size_t(2));
        QCOMPARE(m_msg->rec.lastText(), QStringLiteral("使用中のデータベースファイルは選択できません。"));
        QCOMPARE(m_msg->rec.lastTitle(), QStringLiteral("ファイル選択不可"));
        QCOMPARE(QDir(db.absolutePath()).entryList(QDir::Files), before);
        QCOMPARE(DbLocks::held(m_h.path), locks);
        QVERIFY(sessionWorks());
    }

    // Cancel at the file dialog: nothing closed, reconnected or replaced.
    void cancelChangesNothing()
    {
        if (!open(TestDb::Embedded))
            return;
        const QStringList rows = TestDb::rows(kHeld);
        CADO *old = GobjCADO.get();
        bool replaced = false;
        FullBackup::setBeforeReplace([&] { return replaced = true; });
        m_msg->rec.answers = {MsgBox::AnsYes};
        FileDialog::setNextFile(QString());
        runTotalRestore(nullptr);
        QCOMPARE(m_msg->rec.shown.size(), size_t(1));
        QVERIFY(!replaced);
        QCOMPARE(GobjCADO.get(), old);
        QVERIFY(m_clock->isRunning());
        QCOMPARE(TestDb::rows(kHeld), rows);
        QCOMPARE(TestDb::rows(QStringLiteral("select count(*) from 郵便番号")), QStringList{"300"});
        // Offered beside the database in use, to open.
        const FileDialog::Request asked = FileDialog::lastRequest();
        QVERIFY(!asked.save);
        QCOMPARE(asked.dir, QFileInfo(m_h.path).absolutePath());
    }

    // Another user logged in, of this company or another, refuses the restore before anything.
    void othersRefuse_data()
    {
        QTest::addColumn<QString>("kaisha");
        QTest::addColumn<QString>("text");
        QTest::addRow("same company") << "01" << "社員\r000002：氏名000002\rがログインしているため、全データリストアできません。";
        QTest::addRow("another company")
            << "02" << "社員\r000002：氏名000002（会社コード 02）\rがログインしているため、全データリストアできません。";
    }
    void othersRefuse()
    {
        QFETCH(QString, kaisha);
        QFETCH(QString, text);
        if (!open(TestDb::Embedded))
            return;
        const QString backup = backUp();
        QVERIFY(held(kaisha, QStringLiteral("000002"), QStringLiteral("勤務表")));
        QVERIFY(GobjCADO->GfncblnExecute(QStringLiteral("delete from 郵便番号"), false));
        CADO *old = GobjCADO.get();
        restore(backup);
        QCOMPARE(m_msg->rec.shown.size(), size_t(2));
        QCOMPARE(m_msg->rec.shown[1].text, text);
        QCOMPARE(m_msg->rec.shown[1].title, QStringLiteral("全データリストア不可"));
        QCOMPARE(GobjCADO.get(), old);
        QCOMPARE(TestDb::rows(QStringLiteral("select count(*) from 郵便番号")), QStringList{"0"});
    }

    // A file that is no backup of ours is refused with the database untouched.
    void notOursChangesNothing_data() { TestDb::addKinds(); }
    void notOursChangesNothing()
    {
        const TestDb::Kind kind = TestDb::currentKind();
        if (!open(kind))
            return;
        const QString other = file(QStringLiteral("memo.BAK"));
        QFile f(other);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("SQLite format 3\n not a backup");
        f.close();
        CADO *old = GobjCADO.get();
        restore(other);
        QCOMPARE(m_msg->rec.lastTitle(), QStringLiteral("全データリストア不可"));
        QVERIFY(m_msg->rec.lastText().contains(QStringLiteral("データベースのバックアップではありません。")));
        QCOMPARE(GobjCADO.get(), old);
        QCOMPARE(TestDb::rows(QStringLiteral("select count(*) from 郵便番号")), QStringList{"300"});
    }

    // Another program on the database (at its login, holding no row): the database stays.
    void anotherConnectionBlocks_data() { TestDb::addKinds(); }
    void anotherConnectionBlocks()
    {
        const TestDb::Kind kind = TestDb::currentKind();
        if (!open(kind))
            return;
        const QString backup = backUp();
        QVERIFY(GobjCADO->GfncblnExecute(QStringLiteral("delete from 郵便番号"), false));
        std::unique_ptr<CADO> other = TestDb::openAgain(m_h);
        ResultTable t;
        QCOMPARE(other->GfnclngGetData(QStringLiteral("select count(*) from 会社一覧"), {}, t), 1);
        restore(backup);
        QCOMPARE(m_msg->rec.lastText(), QStringLiteral("他のプログラムがデータベースを使用しているため、全データリストアできません。"));
        QCOMPARE(m_msg->rec.lastTitle(), QStringLiteral("全データリストア不可"));
        QCOMPARE(TestDb::rows(QStringLiteral("select count(*) from 郵便番号")), QStringList{"0"});
        QVERIFY(m_clock->isRunning());
        QVERIFY(sessionWorks());
        QVERIFY(other->GfncblnExecute(QStringLiteral("delete from 郵便番号"), false));
    }

    // A failure once the connection is closed: the error box, the database as it was, the clocks
    // stopped meanwhile and running again, and the session on it.
    void failedReplaceKeepsTheDatabase_data() { TestDb::addKinds(); }
    void failedReplaceKeepsTheDatabase()
    {
        const TestDb::Kind kind = TestDb::currentKind();
        if (!open(kind))
            return;
        const QString backup = backUp();
        QVERIFY(GobjCADO->GfncblnExecute(QStringLiteral("delete from 郵便番号 where 郵便番号 >= '0000100'"), false));
        bool clocksStopped = false;
        FullBackup::setBeforeReplace([&] {
            clocksStopped = !m_clock->isRunning() && !GobjCADO;
            return false;
        });
        restore(backup);
        QVERIFY(clocksStopped);
        QCOMPARE(m_msg->rec.lastTitle(), QStringLiteral("ｴﾗｰ"));
        QCOMPARE(TestDb::rows(QStringLiteral("select count(*) from 郵便番号")), QStringList{"100"});
        QVERIFY(m_clock->isRunning());
        QVERIFY(sessionWorks());
    }

    // The programs sharing the database, titled as they are, on a display of the test's own: the
    // whereabouts board after asking (No leaves everything), the others without; the two closed
    // without asking come back afterwards, the board does not.
    void siblingsClosedAndStarted()
    {
        PrivateDisplay display;
        if (!siblingsOn(display))
            return;
        const QString self = QCoreApplication::applicationFilePath();
        Settings::set(QStringLiteral("KORVANIV1"), QStringLiteral("Setup"), QStringLiteral("PelorinTimerCommand"),
                      QString(self + QStringLiteral(" --window Pelorinタイマー")));
        const QStringList titles{QStringLiteral("Pelorin"), QStringLiteral("Tavimo"), QStringLiteral("Pelorinタイマー")};
        for (const QString &t : titles)
            QVERIFY(Siblings::start(self + QStringLiteral(" --window ") + t));
        for (const QString &t : titles)
            QTRY_VERIFY_WITH_TIMEOUT(Siblings::running(t), 20000);
        if (!open(TestDb::Embedded))
            return;
        const QString backup = backUp();
        QVERIFY(GobjCADO->GfncblnExecute(QStringLiteral("delete from 郵便番号"), false));

        restore(backup, {MsgBox::AnsYes, MsgBox::AnsNo});
        QCOMPARE(m_msg->rec.shown.size(), size_t(2));
        QCOMPARE(m_msg->rec.shown[1].text, QStringLiteral("「Pelorin」が起動しています。終了してよろしいですか？"));
        QCOMPARE(m_msg->rec.shown[1].title, QStringLiteral("「Pelorin」終了確認"));
        for (const QString &t : titles)
            QVERIFY(Siblings::running(t));
        QCOMPARE(TestDb::rows(QStringLiteral("select count(*) from 郵便番号")), QStringList{"0"});

        m_msg->rec.clear();
        bool closedMeanwhile = false;
        FullBackup::setBeforeReplace([&] {
            closedMeanwhile = std::none_of(titles.begin(), titles.end(), [](const QString &t) { return Siblings::running(t); });
            return true;
        });
        restore(backup, {MsgBox::AnsYes, MsgBox::AnsYes});
        QCOMPARE(m_msg->rec.shown.size(), size_t(2));
        QVERIFY(closedMeanwhile);
        QCOMPARE(TestDb::rows(QStringLiteral("select count(*) from 郵便番号")), QStringList{"300"});
        QTRY_VERIFY_WITH_TIMEOUT(Siblings::running(QStringLiteral("Tavimo")), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(Siblings::running(QStringLiteral("Pelorinタイマー")), 20000);
        QVERIFY(!Siblings::running(QStringLiteral("Pelorin")));
        QVERIFY(Siblings::close(QStringLiteral("Tavimo"), 20000));
        QVERIFY(Siblings::close(QStringLiteral("Pelorinタイマー"), 20000));
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }

    // A sibling that does not close in time: nothing is replaced, the user is told which one, and
    // the siblings already closed run again.
    void stuckSiblingRefuses()
    {
        PrivateDisplay display;
        if (!siblingsOn(display))
            return;
        const QString self = QCoreApplication::applicationFilePath();
        // No command for the stuck one: starting it again would end in a box of its own, last.
        Settings::set(QStringLiteral("KORVANIV1"), QStringLiteral("Setup"), QStringLiteral("PelorinTimerCommand"), QString());
        QVERIFY(Siblings::start(self + QStringLiteral(" --window Tavimo")));
        QProcess stubborn;
        stubborn.start(self, {QStringLiteral("--stubborn-window"), QStringLiteral("Pelorinタイマー")});
        QVERIFY(stubborn.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(Siblings::running(QStringLiteral("Tavimo")), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(Siblings::running(QStringLiteral("Pelorinタイマー")), 20000);
        if (!open(TestDb::Embedded))
            return;
        const QString backup = backUp();
        QVERIFY(GobjCADO->GfncblnExecute(QStringLiteral("delete from 郵便番号"), false));

        bool replaced = false;
        FullBackup::setBeforeReplace([&] {
            replaced = true;
            return true;
        });
        restore(backup);
        FullBackup::setBeforeReplace({});
        QVERIFY(!replaced);
        QVERIFY(!m_msg->rec.shown.empty());
        QCOMPARE(m_msg->rec.shown.back().text, QStringLiteral("「Pelorinタイマー」が終了しないため、全データリストアできません。"));
        QCOMPARE(TestDb::rows(QStringLiteral("select count(*) from 郵便番号")), QStringList{"0"});
        QVERIFY(sessionWorks());
        QTRY_VERIFY_WITH_TIMEOUT(Siblings::running(QStringLiteral("Tavimo")), 20000);
        QVERIFY(Siblings::running(QStringLiteral("Pelorinタイマー")));
        stubborn.kill();
        stubborn.waitForFinished(5000);
        QVERIFY(Siblings::close(QStringLiteral("Tavimo"), 20000));
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
};

int main(int argc, char **argv)
{
    if (const int standIn = PrivateDisplay::windowStandIn(argc, argv); standIn >= 0)
        return standIn;
    QApplication app(argc, argv);
    TstTotalBackup t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}
#include "tst_totalbackup.moc"
