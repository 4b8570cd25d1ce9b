#include "core/session.h"
#include "kyuyo_fixture.h"
#include "maintenance/kyuyo_export.h"
#include "support/benchtimes.h"
#include "support/plainquery.h"
#include "support/testdb.h"
#include <QElapsedTimer>
#include <QtTest>

using namespace KyuyoFixture;

// A unit of 1,000 employees, each with a month row, exported with twenty items (hour totals,
// counts and derived items) into a file, beside its own query run plainly and the same bytes
// written.
class BenchKyuyoExport : public QObject
{
    Q_OBJECT

    static bool thousand(CADO &db)
    {
        QList<Schema::Row> shain, rireki, months;
        for (int i = 0; i < 1000; ++i) {
            const QString bng = QStringLiteral("%1").arg(100000 + i);
            shain << Schema::Row(QStringLiteral("社員一覧"))("会社コード", "01")("社員番号", bng)("名字", "社員")("名前", bng)("締日", 20);
            rireki << Schema::Row(QStringLiteral("所属履歴"))("会社コード", "01")("社員番号", bng)("事業所コード", "J1")(
                "部門コード", "B1")("部課コード", "K1")("本社支店コード", "01")("履歴開始日", QDate(2000, 1, 1))(
                "履歴終了日", QDate(4712, 12, 31))("履歴有効日", QDate(4712, 12, 31))("休職開始年月度", "471212");
            Schema::Row m(QStringLiteral("勤務表月度別"));
            int k = 0;
            for (const Schema::Column &c : m.table().columns)
                if (c.type == Schema::Type::Integer)
                    m(c.name, (i * 7 + ++k * 13) % 9000);
            m("会社コード", "01")("社員番号", bng)("年月度", kMonth)("最終更新日時", "2010/04/20  12:00:00");
            months << m;
        }
        for (const QList<Schema::Row> *rows : {&shain, &rireki, &months})
            for (qsizetype k = 0; k < rows->size(); k += 100)
                if (!Schema::insertRows(db, rows->mid(k, 100)))
                    return false;
        return true;
    }

private slots:
    void initTestCase() { TestDb::tempDir(); }

    void thousandEmployees_data() { TestDb::addKinds(); }
    void thousandEmployees()
    {
        QFETCH(int, kind);
        TestDb::Handle h;
        GintKojinSansho = 4; // the list shows him the whole company
        if (!TestDb::openAsMasterUser(h, TestDb::Kind(kind)))
            return;
        ScopedMessages msg;
        QVERIFY(thousand(*GobjCADO));
        // The statistics the server's own analyse keeps after a load like this one: without them,
        // right after the load, its plan scans the affiliations once per employee.
        QVERIFY(GobjCADO->GfncblnExecute(QStringLiteral("analyze"), false));
        setJikanHyoji(1);
        const QList<KyuyoItem> list =
            items({"社員番号", "所定勤務合計", "勤務時間合計", "通常勤務合計", "残業時間合計", "普通残業合計", "深休残業合計",
                   "平日深夜残業合計", "休出残業合計", "遅刻時間合計", "早退時間合計", "外出時間合計", "遅刻早退時間合計",
                   "出勤日数", "有休日数", "（半）有休日数", "欠勤日数", "振替代休日数", "遅刻早退回数", "未承認日数"});
        QCOMPARE(list.size(), 20);
        const QString path = TestDb::tempDir().filePath(QStringLiteral("bench%1.txt").arg(kind));
        // The limit beside it: the export's own query run plainly, every value fetched, and the
        // same bytes written to a file.
        KyuyoExport::Outcome first = KyuyoExport::Outcome::QueryFailed;
        PlainQuery plain = PlainQuery::caught(*GobjCADO, QStringLiteral("select 社員一覧.社員番号"), [&] {
            first = KyuyoExport::write(*GobjCADO, path, list, target(), {}).outcome;
        });
        QCOMPARE(first, KyuyoExport::Outcome::Written);
        QVERIFY(plain.isPrepared());
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        const QString limitPath = path + QStringLiteral(".limit");
        QList<double> runs, limits;
        for (int run = 0; run < 11; ++run) {
            QElapsedTimer t;
            t.start();
            const auto r = KyuyoExport::write(*GobjCADO, path, list, target(), {});
            runs << t.nsecsElapsed() / 1e6;
            QCOMPARE(r.outcome, KyuyoExport::Outcome::Written);
            QCOMPARE(r.lines, 1000);
            t.start();
            QCOMPARE(plain.run(), 1000);
            QFile f(limitPath);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
            f.close();
            limits << t.nsecsElapsed() / 1e6;
        }
        const double ratio = BenchTimes::ratio(kind == TestDb::Embedded
                                                   ? "payroll export, 1,000 employees x 20 items, embedded"
                                                   : "payroll export, 1,000 employees x 20 items, server",
                                               runs, limits, 2.0);
        // The export reads its rows once: a read per employee or a quadratic step is a hundred times its query.
        QVERIFY2(ratio < 25, qPrintable(QString::number(ratio)));
        GobjCADO.reset();
    }
};

QTEST_GUILESS_MAIN(BenchKyuyoExport)
#include "bench_kyuyo_export.moc"
