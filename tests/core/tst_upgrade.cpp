#include "core/dbsetup.h"
#include "core/login.h"
#include "core/password.h"
#include "core/schema.h"
#include "core/session.h"
#include "support/testdb.h"
#include <QSqlRecord>
#include <QtTest>

namespace {

// The tables of the first landed build; their columns then were those declared today.
const char *const kFirstBuild[] = {"会社一覧", "排他制御", "社員一覧", "所属履歴", "前回勤務データ読込", "権限一覧", "役職一覧",
                                   "工程一覧", "元号一覧", "検索出力項目", "郵便番号", "本社支店一覧", "事業所一覧", "部門一覧",
                                   "部課一覧", "勤務体系一覧", "事由詳細一覧", "祝祭日一覧", "会社規定休日一覧"};

bool exec(CADO &db, const QString &sql, const QVariantList &params = {})
{
    return params.isEmpty() ? db.GfncblnExecute(sql, false) : db.GfncblnExecute(sql, params, false);
}

// Every declared table is there with exactly the declared columns in order.
QString schemaDifference(CADO &db)
{
    for (const Schema::Table &t : Schema::tables()) {
        const QSqlRecord rec = db.database().record(t.name);
        if (rec.count() != t.columns.size())
            return t.name;
        for (int i = 0; i < rec.count(); ++i)
            if (rec.fieldName(i).compare(t.columns[i].name, Qt::CaseInsensitive) != 0)
                return t.name + u'.' + t.columns[i].name;
    }
    return {};
}

int count(CADO &db, const QString &sql)
{
    ResultTable t;
    return db.GfnclngGetData(sql, t) == 1 ? t.integer(0, 0) : -1;
}

// What a usable database holds: the declared schema, the template company and its version.
QString unusable(const QString &path)
{
    CADO db;
    db.GstrDB = path;
    db.GfncblnConnection(true);
    if (!db.GfncblnConnection())
        return QStringLiteral("cannot open");
    if (const QString d = schemaDifference(db); !d.isEmpty())
        return d;
    ResultTable t;
    if (db.GfnclngGetData(QStringLiteral("select 版 from スキーマ版"), t) != 1 || t.text(0, 0) != DbSetup::schemaVersion())
        return QStringLiteral("version");
    if (count(db, QStringLiteral("select count(*) from 勤務体系一覧 where 会社コード = '　'")) != 2
        || count(db, QStringLiteral("select count(*) from 事由一覧 where 会社コード = '　'")) != 14
        || count(db, QStringLiteral("select count(*) from 会社一覧 where 会社コード = '　'")) != 1
        || count(db, QStringLiteral("select count(distinct 年) from 祝祭日一覧")) != 80)
        return QStringLiteral("template");
    return {};
}

// A database of the test's kind holding the first landed build's tables, without their indexes.
// False after a skip or a failed set-up.
bool firstBuild(TestDb::Handle &h)
{
    h = TestDb::create(TestDb::currentKind(), false);
    if (!h.db)
        return false;
    const bool pg = TestDb::currentKind() == TestDb::Server;
    for (const char *name : kFirstBuild) {
        if (!exec(*h.db, Schema::ddl(*Schema::find(QString::fromUtf8(name)), pg).first())) {
            QTest::qFail("a table of the first build could not be made", __FILE__, __LINE__);
            return false;
        }
    }
    return true;
}

void copyState(const QString &from, const QString &to)
{
    QDir().mkpath(QFileInfo(to).path());
    for (const QString &suffix : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal")})
        if (QFileInfo::exists(from + suffix))
            QFile::copy(from + suffix, to + suffix);
}

} // namespace

class TstUpgrade : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestDb::tempDir(); }
    void cleanup()
    {
        DbSetup::statementHook() = {};
        GobjCADO.reset();
        clearSession();
    }

    // A database of the first landed build opens with today's schema, keeps its rows and logs in
    // from the command line.
    void firstBuildDatabase_data() { TestDb::addKinds(); }
    void firstBuildDatabase()
    {
        TestDb::Handle h;
        if (!firstBuild(h))
            return;
        const bool pg = TestDb::currentKind() == TestDb::Server;
        // A table in another layout: its columns in another order, one of them missing.
        QVERIFY(exec(*h.db, "create table 事由一覧 (会社コード text, 事由コード text, 事由略称 text, 事由区分 text, 事由名称 text)"));
        QVERIFY(exec(*h.db, "insert into 事由一覧 values ('C1', '120', '私用', '1', '私用休暇')"));
        // The first build's template company was its company row alone.
        QVERIFY(exec(*h.db, "insert into 会社一覧 values ('　', '雛形会社', 'ﾋﾅｶﾞﾀｶﾞｲｼｬ', '', 3, 31, 20, 10, 22, 30, 1, 0, 2, 0, '18:00')"));
        QVERIFY(Schema::Row("会社一覧")("会社コード", "C1")("会社名称", "山田商事")("代表者", "E1")("締日", 31)("時間表示", 2)
                    .insert(*h.db));
        QVERIFY(Schema::Row("社員一覧")("会社コード", "C1")("社員番号", "E1")("名字", "山田")("名前", "太郎")("締日", 31)(
                    "パスワード", hashPassword("pw1"))("時間間隔", 15)
                    .insert(*h.db));
        QVERIFY(Schema::Row("所属履歴")("会社コード", "C1")("社員番号", "E1")("事業所コード", "10")("部門コード", "20")(
                    "部課コード", "30")("履歴開始日", QDate(2000, 4, 1))("履歴終了日", QDate(4712, 12, 31))(
                    "履歴有効日", QDate(4712, 12, 31))
                    .insert(*h.db));
        h.db.reset();

        ScopedMessages m;
        const QStringList fields = Login::splitCommandLine(QStringLiteral("C1\tE1\tpw1\t") + h.path + u'\t');
        QCOMPARE(fields.size(), 4);
        const Login::Outcome out = Login::tryLogin({fields[0], fields[1], fields[2], fields[3], {}});
        QVERIFY2(out.ok, qPrintable(m.rec.lastText()));
        QVERIFY(m.rec.shown.empty());
        QCOMPARE(GstrShainName, QStringLiteral("山田　太郎"));
        CADO &db = *GobjCADO;
        QCOMPARE(schemaDifference(db), QString());
        ResultTable t;
        QCOMPARE(db.GfnclngGetData("select 事由区分, 事由コード, 事由名称, 事由略称, 更新可否 from 事由一覧 where 会社コード = 'C1'", t), 1);
        QCOMPARE(QStringList({t.text(0, 0), t.text(1, 0), t.text(2, 0), t.text(3, 0)}),
                 QStringList({"1", "120", "私用休暇", "私用"}));
        QVERIFY(t.isNull(4, 0));
        QCOMPARE(count(db, "select count(*) from 会社一覧"), 2);
        // The postal table, kept as it was, has gained the index of its code.
        QCOMPARE(
            count(db, pg ? "select count(*) from pg_indexes where indexname = '郵便番号_郵便番号'"
                         : "select count(*) from sqlite_master where type = 'index' and name = '郵便番号_郵便番号'"),
            1);
        GobjCADO.reset();
        QCOMPARE(unusable(h.path), QString());
    }

    // The upgrade gives an empty era table the modern eras, each ending the day before the next;
    // eras a user has entered are left as they are. Tables of an earlier build gain the indexes
    // declared since.
    void erasAndIndexesOfAnEarlierBuild_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("userEra");
        QTest::addColumn<QStringList>("eras");
        const QStringList modern{"M|明治|1868/01/25|1912/07/29", "T|大正|1912/07/30|1926/12/24",
                                 "S|昭和|1926/12/25|1989/01/07", "H|平成|1989/01/08|2019/04/30",
                                 "R|令和|2019/05/01|4712/12/31"};
        for (int k : {0, 1}) {
            const char *kn = k ? "server" : "embedded";
            QTest::addRow("%s/empty era table", kn) << k << false << modern;
            QTest::addRow("%s/the user's own eras", kn) << k << true << QStringList{"1|平成|1989/01/08|4712/12/31"};
        }
    }
    void erasAndIndexesOfAnEarlierBuild()
    {
        QFETCH(bool, userEra);
        QFETCH(QStringList, eras);
        TestDb::Handle h;
        if (!firstBuild(h))
            return;
        const bool pg = TestDb::currentKind() == TestDb::Server;
        if (userEra)
            QVERIFY(exec(*h.db, "insert into 元号一覧 values ('1', '平成', ?, ?)", {QDate(1989, 1, 8), QDate(4712, 12, 31)}));
        GobjCADO = std::move(h.db);
        ScopedMessages m;
        QVERIFY(DbSetup::upgrade(*GobjCADO, false));
        QCOMPARE(TestDb::rows("select * from 元号一覧 order by 元号開始日"), eras);
        QCOMPARE(count(*GobjCADO, pg ? "select count(*) from pg_indexes where indexname = '所属履歴_会社コード_事業所コード'"
                                     : "select count(*) from sqlite_master where type = 'index'"
                                       " and name = '所属履歴_会社コード_事業所コード'"),
                 1);
        QVERIFY(m.rec.shown.empty());
    }

    // The backup copies of an earlier build had their set's index over its three columns alone,
    // under names of table and columns that the server cut to the same first 63 bytes as today's
    // longer ones: the upgrade still gives every copy the index that adds 社員番号 and 年月度.
    void backupIndexOfAnEarlierBuild_data() { TestDb::addKinds(); }
    void backupIndexOfAnEarlierBuild()
    {
        TestDb::Handle h;
        if (!firstBuild(h))
            return;
        const bool pg = TestDb::currentKind() == TestDb::Server;
        const QStringList copies{"bkupスケジュール一覧", "bkup勤務表日別", "bkup勤務表週別", "bkup勤務表月度別",
                                 "bkup作業表日別", "bkup作業表週別", "bkup作業表月度別"};
        for (const QString &copy : copies) {
            QVERIFY(exec(*h.db, Schema::ddl(*Schema::find(copy), pg).first()));
            QVERIFY(exec(*h.db, QStringLiteral("create index %1_バックアップ日時_バックアップ会社コード_バックアップ社員番号"
                                               " on %1 (バックアップ日時,バックアップ会社コード,バックアップ社員番号)")
                                    .arg(copy)));
        }
        GobjCADO = std::move(h.db);
        ScopedMessages m;
        QVERIFY(DbSetup::upgrade(*GobjCADO, false));
        QVERIFY(m.rec.shown.empty());
        for (const QString &copy : copies) {
            ResultTable t;
            const int n = GobjCADO->GfnclngGetData(
                pg ? QStringLiteral("select indexdef from pg_indexes where tablename = ?")
                   : QStringLiteral("select sql from sqlite_master where type = 'index' and tbl_name = ? and sql is not null"),
                {copy}, t);
            QStringList columns;
            for (int r = 0; r < n; ++r)
                // The server quotes names beyond lower-case ASCII.
                columns << t.text(0, r).section(u'(', -1).remove(u' ').remove(u')').remove(u'"');
            QVERIFY2(columns.contains(QStringLiteral("バックアップ日時,バックアップ会社コード,バックアップ社員番号,社員番号,年月度")),
                     qPrintable(copy + u':' + columns.join(u'|')));
            QVERIFY2(columns.contains(QStringLiteral("バックアップ日時,バックアップ会社コード,バックアップ社員番号")),
                     qPrintable(copy + u':' + columns.join(u'|')));
        }
        // Stamped with today's version only once every copy has it.
        QCOMPARE(TestDb::rows("select 版 from スキーマ版"), QStringList{DbSetup::schemaVersion()});
    }

    // A work-sheet table of an earlier layout (columns in another order, one missing) is built
    // again in today's form: its rows keep the values of the columns both forms have, the new
    // column starts empty, and the index of half and job the job list reads by is there.
    void workSheetTableRebuilt_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("oldLayout");
        QTest::addColumn<QString>("oldRow");
        QTest::addColumn<QString>("columns"); // read back, the new one shown as "null" while empty
        QTest::addColumn<QString>("row");
        for (const char *kind : {"embedded", "server"}) {
            QTest::addRow("作業表日別/%s", kind)
                << "作業表日別"
                << "会社コード text, 社員番号 text, 年月度 text, 年度期 text, 週 integer, 日IDX integer, 日 text, 曜日 text,"
                   " 承認未承認フラグ integer, 作業IDX integer, 作業番号 text, 工程コード text, 実績時間 integer"
                << "'01', '000001', '2010 4', '20101', 2, 0, ' 1', '木', 1, 0, 'A01', 'K1', 480"
                << "社員番号, 年度期, 年月度, 週, 日IDX, 日, 承認未承認フラグ, 曜日, 作業IDX, 作業番号, 工程コード, 実績時間,"
                   " coalesce(cast(実績金額 as text), 'null')"
                << "000001|20101|2010 4|2|0| 1|1|木|0|A01|K1|480|null";
            QTest::addRow("作業表週別/%s", kind)
                << "作業表週別"
                << "会社コード text, 社員番号 text, 年度期 text, 年月度 text, 週 integer, 作業番号 text, 作業IDX integer,"
                   " 工程コード text, 実績時間合計 integer"
                << "'01', '000001', '20101', '2010 4', 2, 'A01', 0, 'K1', 2400"
                << "社員番号, 年度期, 年月度, 週, 作業IDX, 作業番号, 工程コード, 実績時間合計,"
                   " coalesce(cast(実績金額合計 as text), 'null')"
                << "000001|20101|2010 4|2|0|A01|K1|2400|null";
            QTest::addRow("作業表月度別/%s", kind)
                << "作業表月度別"
                << "会社コード text, 社員番号 text, 年度期 text, 年月度 text, 作業IDX integer, 作業番号 text, 工程コード text,"
                   " 実績金額合計 integer, 実績時間合計 integer"
                << "'01', '000001', '20101', '2010 4', 0, 'A01', 'K1', 8000, 9600"
                << "社員番号, 年度期, 年月度, 作業IDX, 作業番号, 工程コード, 実績時間合計, 実績金額合計,"
                   " coalesce(cast(未承認日数 as text), 'null')"
                << "000001|20101|2010 4|0|A01|K1|9600|8000|null";
        }
    }
    void workSheetTableRebuilt()
    {
        QFETCH(QString, table);
        QFETCH(QString, oldLayout);
        QFETCH(QString, oldRow);
        QFETCH(QString, columns);
        QFETCH(QString, row);
        TestDb::Handle h;
        if (!firstBuild(h))
            return;
        const bool pg = TestDb::currentKind() == TestDb::Server;
        QVERIFY(exec(*h.db, QStringLiteral("create table %1 (%2)").arg(table, oldLayout)));
        QVERIFY(exec(*h.db, QStringLiteral("insert into %1 values (%2)").arg(table, oldRow)));
        GobjCADO = std::move(h.db);
        ScopedMessages m;
        QVERIFY(DbSetup::upgrade(*GobjCADO, false));
        QVERIFY(m.rec.shown.empty());
        QCOMPARE(schemaDifference(*GobjCADO), QString());
        QCOMPARE(TestDb::rows(QStringLiteral("select %1 from %2").arg(columns, table)), QStringList{row});
        const QString index = table + QStringLiteral("_会社コード_年度期_作業番号");
        const QStringList defs = TestDb::rows(pg ? QStringLiteral("select indexdef from pg_indexes where indexname = ?")
                                                 : QStringLiteral("select sql from sqlite_master where type = 'index' and name = ?"),
                                              {index});
        QCOMPARE(defs.size(), 1);
        // The server spells the columns quoted and spaced.
        QString def = defs.value(0);
        def.remove(u'"').remove(u' ');
        QVERIFY2(def.contains(QStringLiteral("(会社コード,年度期,作業番号)")), qPrintable(defs.value(0)));
        // The key holds again: the same day and row cannot go in twice.
        QVERIFY(!GobjCADO->GfncblnExecute(QStringLiteral("insert into %1 select * from %1").arg(table), false));
    }

    // A table of an earlier embedded build whose key columns took NULL is made again with them
    // refusing it: its rows are kept, but for those with an empty key, which no key could find.
    // The user is told how many of which table, and those rows stay in a table of their own.
    void keyColumnsMadeNotNull()
    {
        TestDb::Handle h = TestDb::create(TestDb::Embedded, false);
        QVERIFY(h.db);
        const Schema::Table &t = *Schema::find(QStringLiteral("検索文字列"));
        QVERIFY(exec(*h.db, Schema::ddl(t, false).first().remove(QStringLiteral(" not null"))));
        QVERIFY(exec(*h.db, QStringLiteral("insert into 検索文字列 values ('郵便番号住所', 1, '千代田')")));
        QVERIFY(exec(*h.db, QStringLiteral("insert into 検索文字列 values (null, 2, '空')")));
        QVERIFY(exec(*h.db, QStringLiteral("insert into 検索文字列 values ('郵便番号住所', null, '番号なし')")));
        GobjCADO = std::move(h.db);
        ScopedMessages m;
        bool toldFirst = false;
        const MsgBox::Handler recorded = MsgBox::currentHandler();
        MsgBox::setHandler([&](const MsgBox::Request &r) {
            toldFirst = TestDb::rows(QStringLiteral("select count(*) from 検索文字列")) == QStringList{"3"};
            return recorded(r);
        });
        QVERIFY(DbSetup::upgrade(*GobjCADO, false));
        QCOMPARE(m.rec.shown.size(), size_t(1));
        QCOMPARE(m.rec.lastText(), QStringLiteral("表「検索文字列」の 2 行は、キーの列が空のため新しい形式の表に移せません。\r"
                                                  "これらの行は表「移行不可_検索文字列」に残します。"));
        QVERIFY(toldFirst);
        QCOMPARE(schemaDifference(*GobjCADO), QString());
        QCOMPARE(TestDb::rows(QStringLiteral("select * from 検索文字列")), QStringList{"郵便番号住所|1|千代田"});
        QCOMPARE(TestDb::rows(QStringLiteral("select * from 移行不可_検索文字列 order by 3")),
                 (QStringList{"郵便番号住所||番号なし", "|2|空"}));
        QVERIFY(!GobjCADO->GfncblnExecute(QStringLiteral("insert into 検索文字列 values (null, 2, '空')"), true));
    }

    // An empty server database: the first user who confirms sets it up; refused, nothing is written.
    void emptyServerDatabase()
    {
        auto h = TestDb::create(TestDb::Server, false);
        if (!h.db)
            return;
        h.db.reset();
        ScopedMessages m;
        m.rec.setNextAnswer(MsgBox::AnsNo);
        QVERIFY(!Login::tryLogin({"C1", "E1", "pw1", h.path, {}}).ok);
        QCOMPARE(m.rec.shown.size(), size_t(1));
        QCOMPARE(m.rec.lastText(), QStringLiteral("データベースが空です。初期設定しますか？"));
        QCOMPARE(m.rec.lastTitle(), QStringLiteral("初期設定確認"));
        QVERIFY(GobjCADO->database().tables().isEmpty());
        GobjCADO.reset();

        m.rec.setNextAnswer(MsgBox::AnsYes);
        QVERIFY(DbSetup::ensure(h.path));
        QCOMPARE(m.rec.shown.size(), size_t(2));
        QCOMPARE(unusable(h.path), QString());
        // Set up once: the next connection asks nothing.
        QVERIFY(DbSetup::ensure(h.path));
        QCOMPARE(m.rec.shown.size(), size_t(2));
    }

    // A first start stopped at any statement, by a kill (the file and its journal as they were at
    // that moment) or by a failure, never leaves a file that the next start cannot use.
    void firstStartInterrupted()
    {
        const QDir dir(TestDb::tempDir().filePath(QStringLiteral("first")));
        const QString path = dir.filePath(QStringLiteral("Korvani.mde"));
        QDir().mkpath(dir.path());
        int steps = 0;
        DbSetup::statementHook() = [&](CADO &) {
            ++steps;
            copyState(path, dir.filePath(QStringLiteral("killed%1/Korvani.mde").arg(steps)));
            return true;
        };
        QVERIFY(DbSetup::ensureEmbedded(path));
        DbSetup::statementHook() = {};
        QVERIFY(steps > Schema::tables().size());
        for (int k = 1; k <= steps; ++k) {
            const QString killed = dir.filePath(QStringLiteral("killed%1/Korvani.mde").arg(k));
            QVERIFY2(DbSetup::ensureEmbedded(killed), qPrintable(killed));
            QVERIFY2(unusable(killed).isEmpty(), qPrintable(QStringLiteral("killed at %1: ").arg(k) + unusable(killed)));
        }
        ScopedMessages m;
        for (int k = 1; k <= steps; ++k) {
            const QString failed = dir.filePath(QStringLiteral("failed%1/Korvani.mde").arg(k));
            QDir().mkpath(QFileInfo(failed).path());
            int n = 0;
            DbSetup::statementHook() = [&](CADO &) { return ++n < k; };
            QVERIFY(!DbSetup::ensureEmbedded(failed));
            DbSetup::statementHook() = {};
            QVERIFY2(DbSetup::ensureEmbedded(failed), qPrintable(failed));
            QVERIFY2(unusable(failed).isEmpty(), qPrintable(QStringLiteral("failed at %1: ").arg(k) + unusable(failed)));
        }
    }

    // A file that exists but holds nothing (made and never written) is completed, not used as it is.
    void emptyFileCompleted()
    {
        const QString path = TestDb::tempDir().filePath(QStringLiteral("empty.mde"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        ScopedMessages m;
        QVERIFY(DbSetup::ensureEmbedded(path));
        QVERIFY(m.rec.shown.empty());
        QCOMPARE(unusable(path), QString());
    }
};

QTEST_GUILESS_MAIN(TstUpgrade)
#include "tst_upgrade.moc"
