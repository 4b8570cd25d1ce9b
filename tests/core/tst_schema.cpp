#include "core/dbsetup.h"
#include "core/schema.h"
#include "support/testdb.h"
#include <QSqlField>
#include <QSqlRecord>
#include <QtTest>

using Schema::Code;
Q_DECLARE_METATYPE(Schema::Code)

namespace {

// Whether a column's name says it holds a code: "…コード", "…コード1", "…社員番号", "代表者".
bool namesACode(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("(コード\\d?|社員番号|代表者|作業番号)$"));
    return re.match(name).hasMatch();
}

// One row in every table: 会社コード "C1", every other text "Z9", dates 2000/1/1, numbers 0.
bool seedEveryTable(CADO &db)
{
    for (const Schema::Table &t : Schema::tables()) {
        Schema::Row r(t.name);
        for (const Schema::Column &c : t.columns) {
            if (c.type == Schema::Type::Text)
                r.set(c.name, c.name == u"会社コード" ? QStringLiteral("C1") : QStringLiteral("Z9"));
            else if (c.type == Schema::Type::Date)
                r.set(c.name, QDate(2000, 1, 1));
            else
                r.set(c.name, 0);
        }
        if (!r.insert(db))
            return false;
    }
    return true;
}

// "table.column" of every text column, in any table, that holds the value.
QStringList columnsHolding(CADO &db, const QString &value)
{
    QStringList out;
    for (const Schema::Table &t : Schema::tables())
        for (const Schema::Column &c : t.columns) {
            if (c.type != Schema::Type::Text)
                continue;
            ResultTable r;
            db.GfnclngGetData(QStringLiteral("select count(*) from %1 where %2 = ?").arg(t.name, c.name),
                              {QVariant(value)}, r);
            if (r.integer(0, 0) > 0)
                out << t.name + u'.' + c.name;
        }
    out.sort();
    return out;
}

} // namespace

class TstSchema : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestDb::tempDir(); }

    // Fixed widths that readers and the positional inserts rely on.
    void columnCounts_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("count");
        QTest::newRow("会社一覧") << "会社一覧" << 15;
        QTest::newRow("社員一覧") << "社員一覧" << 77;
        QTest::newRow("所属履歴") << "所属履歴" << 11;
        QTest::newRow("権限一覧") << "権限一覧" << 7;
        QTest::newRow("勤務体系一覧") << "勤務体系一覧" << 49;
        QTest::newRow("事由一覧") << "事由一覧" << 6;
        QTest::newRow("事由詳細一覧") << "事由詳細一覧" << 8;
        QTest::newRow("事業所一覧") << "事業所一覧" << 9;
        QTest::newRow("部課一覧") << "部課一覧" << 14;
        QTest::newRow("バックアップ一覧") << "バックアップ一覧" << 10;
        QTest::newRow("bkup勤務表日別") << "bkup勤務表日別" << 44;
        QTest::newRow("bkup勤務表月度別") << "bkup勤務表月度別" << 41;
    }
    void columnCounts()
    {
        QFETCH(QString, table);
        QFETCH(int, count);
        const Schema::Table *t = Schema::find(table);
        QVERIFY(t);
        QCOMPARE(t->columns.size(), count);
    }

    void spotPositions()
    {
        // Positions named by readers that take columns by number.
        QCOMPARE(Schema::find("社員一覧")->indexOf("パスワード"), 52);
        QCOMPARE(Schema::find("社員一覧")->indexOf("時間単価"), 51);
        QCOMPARE(Schema::find("社員一覧")->indexOf("テキスト出力時間区切り"), 76);
        QCOMPARE(Schema::find("勤務体系一覧")->indexOf("日替時刻"), 12);
        QCOMPARE(Schema::find("勤務体系一覧")->indexOf("休憩8終了時刻"), 47);
        QCOMPARE(Schema::find("勤務体系一覧")->indexOf("残業開始時間"), 48);
        QCOMPARE(Schema::find("権限一覧")->indexOf("各種マスタ更新"), 5);
    }

    // Every table exists on both kinds with exactly the declared column order.
    // The server cuts a name at 63 bytes and keeps one index of a name in the whole schema: every
    // declared index's name fits and is its own, the backup copies' long ones among them.
    void indexNamesFitTheServer()
    {
        QSet<QByteArray> seen;
        for (const Schema::Table &t : Schema::tables()) {
            for (const QString &stmt : Schema::ddl(t, true).mid(1)) {
                const QString name = stmt.section(u' ', 5, 5);
                QVERIFY2(name.toUtf8().size() <= 63, qPrintable(name));
                QVERIFY2(!seen.contains(name.toUtf8().left(63)), qPrintable(name));
                seen.insert(name.toUtf8().left(63));
            }
        }
        QVERIFY(seen.contains(QStringLiteral("郵便番号_郵便番号").toUtf8())); // a short name stays as it was
    }

    void createdOrder_data() { TestDb::addKinds(); }
    void createdOrder()
    {
        auto h = TestDb::create(TestDb::currentKind());
        if (!h.db)
            return;
        for (const Schema::Table &t : Schema::tables()) {
            const QSqlRecord rec = h.db->database().record(t.name);
            QVERIFY2(rec.count() == t.columns.size(), qPrintable(t.name));
            for (int i = 0; i < rec.count(); ++i)
                QVERIFY2(rec.fieldName(i).compare(t.columns[i].name, Qt::CaseInsensitive) == 0,
                         qPrintable(t.name + u'.' + t.columns[i].name));
        }
        // Creating again is harmless (a start on an existing database).
        QVERIFY(Schema::create(*h.db));
    }

    // Every key column refuses NULL on both kinds, as the server's keys always have.
    void keyColumnsRefuseNull_data() { TestDb::addKinds(); }
    void keyColumnsRefuseNull()
    {
        auto h = TestDb::create(TestDb::currentKind());
        if (!h.db)
            return;
        for (const Schema::Table &t : Schema::tables()) {
            const QSqlRecord rec = h.db->database().record(t.name);
            for (const QString &k : t.key)
                QVERIFY2(rec.field(k).requiredStatus() == QSqlField::Required, qPrintable(t.name + u'.' + k));
        }
        QVERIFY(!h.db->GfncblnExecute(QStringLiteral("insert into 本社支店一覧 (会社コード, 本社支店コード) values ('01', '1')"), true));
        QVERIFY(!h.db->GfncblnExecute(QStringLiteral("insert into 検索文字列 values (null, 1, '千代田')"), true));
    }

    // A column named like a code says which code it holds, so that a rename cannot miss it.
    void everyCodeColumnHasItsKind()
    {
        // Names that read like codes but hold none of the renamed kinds.
        const QStringList notRenamed = {"会社コード", "元号コード", "キーコード", "バックアップ会社コード",
                                        "バックアップ一覧.バックアップ社員番号"};
        const QHash<QString, Code> byName = {
            {"社員番号", Code::Employee},          {"使用社員番号", Code::Employee},
            {"代表者", Code::Employee},            {"バックアップ社員番号", Code::Employee},
            {"事業所コード", Code::Office},        {"部門コード", Code::Department},
            {"部課コード", Code::Section},         {"本社支店コード", Code::Branch},
            {"勤務体系コード", Code::WorkPattern}, {"平日勤務体系コード", Code::WorkPattern},
            {"休日勤務体系コード", Code::WorkPattern}, {"休日パターンコード", Code::HolidayPattern},
            {"事由コード", Code::Reason},          {"事由コード1", Code::Reason},
            {"事由コード2", Code::Reason},         {"事由詳細コード", Code::ReasonDetail},
            {"事由詳細コード1", Code::ReasonDetail}, {"事由詳細コード2", Code::ReasonDetail},
            {"作業番号", Code::Job},               {"工程コード", Code::Process},
            {"顧客コード", Code::Customer},        {"役職コード", Code::Post},
            {"権限コード", Code::Rights},          {"対応権限コード", Code::Rights},
        };
        for (const Schema::Table &t : Schema::tables())
            for (const Schema::Column &c : t.columns) {
                const QString where = t.name + u'.' + c.name;
                if (!namesACode(c.name) || notRenamed.contains(c.name) || notRenamed.contains(where)) {
                    QVERIFY2(c.code == Code::None || byName.contains(c.name), qPrintable(where));
                    continue;
                }
                QVERIFY2(c.code != Code::None, qPrintable(where + " carries no code kind"));
                QVERIFY2(byName.value(c.name) == c.code, qPrintable(where));
            }
    }

    // A code renamed reaches exactly the columns that hold it; the backup copies keep the old
    // code; a failure half-way leaves every table on the old code.
    void rename_data()
    {
        QTest::addColumn<Code>("kind");
        QTest::addColumn<QStringList>("changed");
        QTest::addColumn<QString>("collides"); // a table whose key the new code meets after the first tables
        const QList<std::tuple<const char *, Code, QStringList, QString>> cases = {
            {"employee number", Code::Employee,
             {"スケジュール一覧.社員番号", "スケジュール登録.社員番号", "バックアップ一覧.社員番号", "事業所一覧.代表者",
              "作業表日別.社員番号", "作業表月度別.社員番号", "作業表週別.社員番号", "前回勤務データ読込.社員番号",
              "勤務表日別.社員番号", "勤務表月度別.社員番号", "勤務表週別.社員番号", "排他制御.使用社員番号",
              "有休取得一覧.社員番号", "本社支店一覧.代表者", "検索出力項目.社員番号", "社員一覧.社員番号",
              "部課一覧.代表者", "部門一覧.代表者", "会社一覧.代表者", "所属履歴.社員番号"},
             "有休取得一覧"},
            {"office", Code::Office,
             {"事業所一覧.事業所コード", "作業一覧.事業所コード", "所属履歴.事業所コード", "部課一覧.事業所コード", "部門一覧.事業所コード"},
             "事業所一覧"},
            {"department", Code::Department, {"作業一覧.部門コード", "所属履歴.部門コード", "部課一覧.部門コード", "部門一覧.部門コード"},
             "部門一覧"},
            {"section", Code::Section, {"作業一覧.部課コード", "所属履歴.部課コード", "部課一覧.部課コード"}, "部課一覧"},
            {"work pattern", Code::WorkPattern,
             {"勤務体系一覧.勤務体系コード", "勤務表日別.勤務体系コード", "社員一覧.休日勤務体系コード",
              "社員一覧.平日勤務体系コード"},
             "勤務体系一覧"},
            {"holiday pattern", Code::HolidayPattern,
             {"休日パターン一覧.休日パターンコード", "会社規定休日一覧.休日パターンコード", "社員一覧.休日パターンコード"},
             "休日パターン一覧"},
            {"reason", Code::Reason,
             {"事由一覧.事由コード", "事由詳細一覧.事由コード", "勤務表日別.事由コード1", "勤務表日別.事由コード2"},
             "事由詳細一覧"},
        };
        for (const auto &[name, kind, changed, collides] : cases) {
            QStringList sorted = changed;
            sorted.sort();
            QTest::addRow("%s/embedded", name) << kind << sorted << collides;
            QTest::addRow("%s/server", name) << kind << sorted << collides;
        }
    }
    void rename()
    {
        QFETCH(Code, kind);
        QFETCH(QStringList, changed);
        QFETCH(QString, collides);
        auto h = TestDb::create(TestDb::currentKind());
        if (!h.db)
            return;
        QVERIFY(seedEveryTable(*h.db));
        const QStringList before = columnsHolding(*h.db, "Z9");

        // A row that the renamed code meets on its key: the rename fails and takes nothing back with it.
        QString column;
        for (const auto &[t, c] : Schema::columnsOf(kind))
            if (t->name == collides)
                column = c;
        QVERIFY(!column.isEmpty());
        {
            ScopedMessages m;
            ResultTable one;
            QVERIFY(h.db->GfnclngGetData(QStringLiteral("select * from ") + collides, one) == 1);
            Schema::Row clash(collides);
            for (int f = 0; f <= one.fieldUBound(); ++f)
                clash.set(Schema::find(collides)->columns[f].name, one(f, 0));
            clash.set(column, QStringLiteral("Y8"));
            QVERIFY(clash.insert(*h.db));
            QVERIFY(!Schema::renameCode(*h.db, kind, "Z9", "Y8", {QStringLiteral("C1")}));
            QCOMPARE(m.rec.lastTitle(), QStringLiteral("データ重複"));
            QVERIFY(h.db->GfncblnExecute(QStringLiteral("delete from %1 where %2 = ?").arg(collides, column),
                                         {QVariant(QStringLiteral("Y8"))}, false));
        }
        QCOMPARE(columnsHolding(*h.db, "Z9"), before);

        QVERIFY(Schema::renameCode(*h.db, kind, "Z9", "Y8", {QStringLiteral("C1")}));
        QCOMPARE(columnsHolding(*h.db, "Y8"), changed);
        // Nothing else moved, the backup copies included.
        QStringList kept = before;
        for (const QString &c : changed)
            kept.removeAll(c);
        QCOMPARE(columnsHolding(*h.db, "Z9"), kept);
    }

    // The scope: another company, a history that ended before the date, rows outside "within".
    void renameScope_data() { TestDb::addKinds(); }
    void renameScope()
    {
        auto h = TestDb::create(TestDb::currentKind());
        if (!h.db)
            return;
        const auto unit = [&](const char *company, const char *office, const char *dept, QDate start, QDate end) {
            return Schema::Row("部門一覧")("会社コード", company)("事業所コード", office)("部門コード", dept)(
                       "設置開始日", start)("設置終了日", end)("設置有効日", end)
                .insert(*h.db);
        };
        const QDate open(4712, 12, 31), start(2000, 4, 1);
        QVERIFY(unit("C1", "10", "20", start, QDate(2011, 3, 31)));
        QVERIFY(unit("C1", "10", "20", QDate(2011, 4, 1), open));
        QVERIFY(unit("C2", "10", "20", start, open));
        QVERIFY(unit("C1", "11", "20", start, open));
        QVERIFY(unit("C1", "10", "21", start, open));
        QVERIFY(Schema::renameCode(*h.db, Code::Office, "10", "15",
                                   {QStringLiteral("C1"), QDate(2011, 12, 31), {}, true, {{Code::Department, "20"}}}));
        ResultTable t;
        QCOMPARE(h.db->GfnclngGetData("select 会社コード, 事業所コード, 部門コード from 部門一覧"
                                      " order by 会社コード, 部門コード, 事業所コード, 設置開始日", t),
                 5);
        QStringList rows;
        for (int r = 0; r < 5; ++r)
            rows << t.text(0, r) + u'/' + t.text(1, r) + u'/' + t.text(2, r);
        // Only the current unit of office 10, department 20 of company C1 moved.
        QCOMPARE(rows, QStringList({"C1/10/20", "C1/11/20", "C1/15/20", "C1/10/21", "C2/10/20"}));
    }

    // A rename on a reference date: only versions and history rows whose period holds the date,
    // and rows of other tables only where they hold the given value (the jobs of one half).
    void renameValidOn_data() { TestDb::addKinds(); }
    void renameValidOn()
    {
        auto h = TestDb::create(TestDb::currentKind());
        if (!h.db)
            return;
        const QDate open(4712, 12, 31);
        const auto rireki = [&](const char *shain, QDate start, QDate end) {
            return Schema::Row("所属履歴")("会社コード", "C1")("社員番号", shain)("事業所コード", "10")(
                       "履歴開始日", start)("履歴終了日", end)("履歴有効日", end)
                .insert(*h.db);
        };
        QVERIFY(rireki("1", QDate(2000, 1, 1), QDate(2010, 3, 31)));
        QVERIFY(rireki("2", QDate(2010, 4, 1), open));
        QVERIFY(rireki("3", QDate(2010, 5, 1), open));
        for (const char *ki : {"20100", "20101"})
            QVERIFY(Schema::Row("作業一覧")("会社コード", "C1")("年度期", ki)("事業所コード", "10")("部門コード", "")(
                        "部課コード", "")("作業番号", "J1")
                        .insert(*h.db));
        QVERIFY(Schema::renameCode(*h.db, Code::Office, "10", "15",
                                   {QStringLiteral("C1"), {}, {}, true, {}, QDate(2010, 4, 20),
                                    {{QStringLiteral("年度期"), QStringLiteral("20100")}}}));
        ResultTable t;
        QCOMPARE(h.db->GfnclngGetData("select 社員番号, 事業所コード from 所属履歴 order by 社員番号", t), 3);
        QCOMPARE(QStringList({t.text(1, 0), t.text(1, 1), t.text(1, 2)}), QStringList({"10", "15", "10"}));
        QCOMPARE(h.db->GfnclngGetData("select 年度期, 事業所コード from 作業一覧 order by 年度期", t), 2);
        QCOMPARE(QStringList({t.text(1, 0), t.text(1, 1)}), QStringList({"15", "10"}));
    }

    void newEmbeddedDatabase()
    {
        const QString path = TestDb::tempDir().filePath("fresh/Korvani.mde");
        QDir().mkpath(QFileInfo(path).path());
        QVERIFY(DbSetup::ensureEmbedded(path));
        QVERIFY(QFileInfo::exists(path));
        CADO db;
        db.GstrDB = path;
        db.GfncblnConnection(true);
        QVERIFY(db.GfncblnConnection());
        ResultTable t;
        QCOMPARE(db.GfnclngGetData("select 会社コード from 会社一覧", t), 1);
        QCOMPARE(t.text(0, 0), QStringLiteral("　"));
        QCOMPARE(db.GfnclngGetData("select * from 社員一覧", t), 0); // no built-in user
    }
};

QTEST_GUILESS_MAIN(TstSchema)
#include "tst_schema.moc"
