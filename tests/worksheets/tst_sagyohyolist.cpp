#include "core/cado.h"
#include "core/session.h"
#include "outside_check.h"
#include "worklists_fixture.h"
#include "worksheets/sagyohyolist.h"
#include <QProcess>
#include <QtTest>

using namespace KinmuFixture;
using SagyohyoList::Record;

namespace {

// Jobs A1 (read ｴｰﾜﾝ) and A2 (no reading) of 20100; the month rows of "2010 4" of five employees
// over two departments, with a job deleted since (A9), two sheet rows of one job and process,
// a leave row and a row without a job.
void month()
{
    WorkLists::units(*GobjCADO);
    WorkLists::job("20100", "A1", "作業一", "ｴｰﾜﾝ");
    WorkLists::job("20100", "A2", "作業二", QVariant(QMetaType::fromType<QString>()));
    using WorkLists::monthRow;
    monthRow("000001", kMonth, 0, "A1", "P1", 120, 1000, 2);
    monthRow("000001", kMonth, 1, "A1", "P1", 60, 500, 0);
    monthRow("000001", kMonth, 2, "A2", "", 30, 300);
    monthRow("000001", kMonth, -1, "有休・半有休", "", 240, 0);
    monthRow("000002", kMonth, 0, "A1", "P1", 90, 900);
    monthRow("000002", kMonth, 1, "", "", 45, 450);
    monthRow("000002", kMonth, 2, "A9", "", 0, 7);
    monthRow("000004", kMonth, 0, "A1", "P1", 10, 100);
    monthRow("000005", kMonth, 0, "A1", "P1", 20, 200);
    monthRow("000005", "2010 3", 0, "A1", "P1", 999, 999);
}

QStringList lines(const QList<Record> &l)
{
    QStringList out;
    for (const Record &r : l)
        out << QStringList{r.shainBng(), r.sagyo, r.sagyoKana, r.koutei, QString::number(r.minutes), QString::number(r.amount),
                           QString::number(r.mishonin)}
                   .join(u'|');
    return out;
}

QStringList shains(const QList<Record> &l)
{
    QStringList out;
    for (const Record &r : l)
        out << r.shainBng();
    return out;
}

Record rec(const char *shain, const char *kana, const char *sagyo, const char *koutei, qint64 minutes, qint64 amount)
{
    Record r;
    r.shain = QString::fromUtf8(shain) + QStringLiteral("：名");
    r.shainKana = QString::fromUtf8(kana);
    r.sagyo = QString::fromUtf8(sagyo);
    r.sagyoKana = r.sagyo;
    r.koutei = QString::fromUtf8(koutei);
    r.minutes = minutes;
    r.amount = amount;
    return r;
}

} // namespace

class TstSagyohyoList : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestDb::tempDir(); }
    void cleanup() { KinmuFixture::cleanup(); }

    // Lines per employee, job and process in job, process and employee order; a row without
    // minutes goes into the line before it.
    void merge_data() { TestDb::addKinds(); }
    void merge()
    {
        ScopedMessages m;
        auto h = open(TestDb::currentKind(), QStringLiteral("000002"));
        if (!h.db)
            return;
        month();
        bool ok = false;
        const QList<Record> l = SagyohyoList::load(*GobjCADO, kMonth, "2010/04/20", "", "", "", &ok);
        QVERIFY(ok);
        QCOMPARE(lines(l), (QStringList{"000002||||45|450|0", "000001|A1：作業一|ｴｰﾜﾝ|P1|180|1500|2",
                                        "000002|A1：作業一|ｴｰﾜﾝ|P1|90|900|0", "000004|A1：作業一|ｴｰﾜﾝ|P1|10|100|0",
                                        "000005|A1：作業一|ｴｰﾜﾝ|P1|20|200|0", "000001|A2：作業二|0||30|307|0",
                                        "000001|有休・半有休|||240|0|0"}));
        // The totals of every line against the stock client's own sum of the month's rows.
        qint64 minutes = 0, amount = 0;
        for (const Record &r : l) {
            minutes += r.minutes;
            amount += r.amount;
        }
        const QString sum = QStringLiteral("select sum(実績時間合計) || '|' || sum(実績金額合計) from 作業表月度別"
                                           " where 会社コード = '01' and 年月度 = '2010 4'");
        QProcess p;
        if (TestDb::currentKind() == TestDb::Embedded)
            p.start(QStringLiteral("sqlite3"), {OutsideCheck::target(h), sum});
        else
            p.start(QStringLiteral("psql"), {OutsideCheck::target(h), QStringLiteral("-X"), QStringLiteral("-A"),
                                             QStringLiteral("-t"), QStringLiteral("-c"), sum});
        QVERIFY2(p.waitForFinished(30000), "the stock client did not finish");
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), QStringLiteral("615|3457"));
        QCOMPARE(QStringLiteral("%1|%2").arg(minutes).arg(amount), QStringLiteral("615|3457"));
        QCOMPARE(l.first().shain, QStringLiteral("000002：鈴木　花子"));
        QCOMPARE(l.first().shainKana, QStringLiteral("ｶﾅ2　ﾅ"));
        QCOMPARE(l.first().simeDay, 20);
        // A job deleted since: its number and the colon, read "0".
        QVERIFY(GobjCADO->GfncblnExecute("update 作業表月度別 set 実績時間合計 = 15 where 作業番号 = 'A9'", false));
        QCOMPARE(lines(SagyohyoList::load(*GobjCADO, kMonth, "2010/04/20", "", "", "")).at(6),
                 QStringLiteral("000002|A9：|0||15|7|0"));
        QCOMPARE(SagyohyoList::load(*GobjCADO, kMonth, "2010/04/20", "J1", "B2", "").size(), 1);
        QVERIFY(m.rec.shown.empty());
    }

    // Whatever the opener hands over (a job's month head: the whole company), the units are those
    // of the user's view scope, and a user of own data sees his own lines only.
    void scope_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("sansho");
        QTest::addColumn<QStringList>("shown");
        for (int k : {0, 1}) {
            const char *name = k == 0 ? "embedded" : "server";
            QTest::addRow("own data/%s", name) << k << 0 << QStringList{"000001", "000001", "000001"};
            QTest::addRow("section/%s", name) << k << 1 << QStringList{"000002", "000001", "000002", "000001", "000001"};
            QTest::addRow("department/%s", name) << k << 2
                                                 << QStringList{"000002", "000001", "000002", "000004", "000001", "000001"};
            QTest::addRow("all/%s", name) << k << 4
                                          << QStringList{"000002", "000001", "000002", "000004", "000005", "000001", "000001"};
        }
    }
    void scope()
    {
        QFETCH(int, kind);
        QFETCH(int, sansho);
        QFETCH(QStringList, shown);
        ScopedMessages m;
        auto h = open(TestDb::Kind(kind));
        if (!h.db)
            return;
        month();
        GintKojinSansho = sansho;
        QString j, b, k;
        SagyohyoList::limitToScope(j, b, k);
        QCOMPARE(shains(SagyohyoList::load(*GobjCADO, kMonth, "2010/04/20", j, b, k)), shown);
        Record other;
        other.shain = QStringLiteral("000002：鈴木　花子");
        QCOMPARE(SagyohyoList::mayOpen(other), sansho > 0);
    }

    // Unticking a job hides its lines and takes them out of the totals; a reload keeps each job's
    // tick by its text and brings a job not seen before in unticked.
    void filter()
    {
        const QList<Record> first{rec("1", "", "", "", 10, 100), rec("1", "", "A1：一", "", 20, 200), rec("2", "", "A1：一", "", 30, 300),
                                  rec("1", "", "有休・半有休", "", 40, 0)};
        SagyohyoList::Filter f = SagyohyoList::refill({}, first, true);
        QCOMPARE(f.items, (QStringList{"作業番号無し", "A1：一", "有休・半有休"}));
        QCOMPARE(f.ticked, (QList<bool>{true, true, true}));
        SagyohyoList::Shown s = SagyohyoList::shown(first, f);
        QCOMPARE(s.lines.size(), 4);
        QCOMPARE(s.totalMinutes, 100);
        QCOMPARE(s.totalAmount, 600);
        f.ticked[1] = false;
        s = SagyohyoList::shown(first, f);
        QCOMPARE(s.lines.size(), 2);
        QCOMPARE(s.totalMinutes, 50);
        QCOMPARE(s.totalAmount, 100);
        // The next month: A1 again (unticked), A2 first seen (unticked), no row without a job.
        const QList<Record> next{rec("1", "", "A1：一", "", 5, 50), rec("1", "", "A2：二", "", 6, 60),
                                 rec("1", "", "有休・半有休", "", 7, 0)};
        f = SagyohyoList::refill(f, next, false);
        QCOMPARE(f.items, (QStringList{"A1：一", "A2：二", "有休・半有休"}));
        QCOMPARE(f.ticked, (QList<bool>{false, false, true}));
        s = SagyohyoList::shown(next, f);
        QCOMPARE(s.totalMinutes, 7);
        QCOMPARE(s.totalAmount, 0);
    }

    // The workbook's blocks: one row of ten columns a line, numbered from 1, and the total row.
    void report()
    {
        GintJikanHyoji = 0;
        GstrTimeFormat = QStringLiteral("#,##0.0");
        SagyohyoList::Shown s;
        s.lines = {rec("000001", "", "A1：一", "P1", 90, 1500), rec("000002", "", "", "", 30, 500),
                   rec("000003", "", "有休・半有休", "", 60, 0)};
        s.totalMinutes = 180;
        s.totalAmount = 2000;
        const SagyohyoList::Report r = SagyohyoList::report(
            "2010 4", {"J1：東京", "", ""}, {{"作業番号", "", "昇順"}, {"社員番号", "", "降順"}}, s);
        QCOMPARE(r.title, QStringLiteral("2010年 4月度　作業表一覧"));
        QCOMPARE(r.sheetName, QStringLiteral("2010年 4月度"));
        QCOMPARE(r.sagyo.size(), 3);
        QCOMPARE(r.sagyo.at(0), (QStringList{"1", "000001：名", "", "", "A1：一", "", "", "P1", "1.5", "1,500"}));
        QCOMPARE(r.sagyo.at(2).at(0), QStringLiteral("3"));
        QCOMPARE(r.total, (QStringList{"合　計", "3.0", "2,000"}));
    }

    // Two keys, each in either direction; equal first keys ordered by the second.
    void sort_data()
    {
        QTest::addColumn<int>("key1");
        QTest::addColumn<int>("dir1");
        QTest::addColumn<int>("key2");
        QTest::addColumn<int>("dir2");
        QTest::addColumn<QString>("order");
        QTest::newRow("employee up, minutes up") << 0 << 0 << 5 << 0 << "a b c d e";
        QTest::newRow("employee down, minutes down") << 0 << 1 << 5 << 1 << "e d c b a";
        QTest::newRow("kana up") << 1 << 0 << 0 << 0 << "c d e a b";
        QTest::newRow("job up, employee down") << 2 << 0 << 0 << 1 << "d c e a b";
        QTest::newRow("job kana down") << 3 << 1 << 0 << 0 << "b a e c d";
        QTest::newRow("process up, employee up") << 4 << 0 << 0 << 0 << "c a b d e";
        QTest::newRow("minutes down, employee up") << 5 << 1 << 0 << 0 << "b c e a d";
        QTest::newRow("amount up, employee down") << 6 << 0 << 0 << 1 << "d e a c b";
        QTest::newRow("a key not chosen: as read") << -1 << 0 << 0 << 0 << "a b c d e";
        QTest::newRow("a direction not chosen: as read") << 5 << 0 << 0 << -1 << "a b c d e";
    }
    void sort()
    {
        QFETCH(int, key1);
        QFETCH(int, dir1);
        QFETCH(int, key2);
        QFETCH(int, dir2);
        QFETCH(QString, order);
        QList<Record> l{rec("000001", "ｻ", "A2：二", "P2", 60, 200), rec("000002", "ｼ", "有休・半有休", "P2", 300, 900),
                        rec("000003", "ｱ", "A1：一", "P1", 120, 500), rec("000004", "ｲ", "", "P3", 60, 100),
                        rec("000005", "ｳ", "A2：二", "P3", 120, 200)};
        const QStringList names{"a", "b", "c", "d", "e"};
        SagyohyoList::sort(l, key1, dir1, key2, dir2);
        QStringList got;
        for (const Record &r : l)
            got << names.at(r.shainBng().right(1).toInt() - 1);
        QCOMPARE(got.join(u' '), order);
    }
};

QTEST_GUILESS_MAIN(TstSagyohyoList)
#include "tst_sagyohyolist.moc"
