#include "review/workdaylists.h"
#include "review_fixture.h"
#include "support/benchtimes.h"
#include "support/plainquery.h"
#include <QElapsedTimer>
#include <QtTest>
#include <algorithm>

using BenchTimes::median;
using namespace KinmuFixture;

// The holiday-work and substitute-workday lists of an employee with ten years of stored days
// (120 months of 30 days) and 50 holiday-work days, each made up for by a leave day, in the
// year listed.
class TstWorkdayBench : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestDb::tempDir(); }
    void cleanup() { KinmuFixture::cleanup(); }

    void tenYears_data() { TestDb::addKinds(); }
    void tenYears()
    {
        QFETCH(int, kind);
        auto h = KinmuFixture::open(TestDb::Kind(kind));
        if (!h.db)
            return;
        int kyushutu = 0;
        QStringList links;
        for (int m = 0; m < 120; ++m) {
            const QString key = Period::key(2001 + (m + 3) / 12, (m + 3) % 12 + 1);
            const bool listed = key >= QStringLiteral("2010 4");
            QStringList values;
            QVariantList p;
            for (int i = 0; i < 30; ++i) {
                const QString day = GfncstrSpace2(i < 10 ? 21 + i : i - 9);
                QString code, link;
                int minutes = 0;
                // Four or five holiday-work days a month in the listed year, each followed by the
                // substitute workday and, at the month's end, the leave that makes up for it.
                if (listed && i % 6 == 5 && kyushutu < 50) {
                    code = QStringLiteral("300");
                    links << WorkdayLists::linkText(key, 20, day, QStringLiteral("土"));
                    ++kyushutu;
                } else if (listed && i % 6 == 0) {
                    code = QStringLiteral("400");
                } else if (!links.isEmpty() && i >= 25) {
                    code = QStringLiteral("105");
                    link = links.takeFirst();
                    minutes = 240;
                }
                values << QStringLiteral("('01', '000001', ?, 1, ?, ?, '土', 0, ?, ?, ?, '', '', 0, '09:00', '18:00', 480, 0)");
                p << key << i - 10 << day << code << link << minutes;
            }
            QVERIFY(h.db->GfncblnExecute("insert into 勤務表日別 (会社コード, 社員番号, 年月度, 週, 日IDX, 日, 曜日, 休日区分,"
                                         " 事由コード1, 対応出勤日1, 代休時間1, 事由コード2, 対応出勤日2, 代休時間2, 出勤時刻,"
                                         " 退勤時刻, 勤務時間, 承認未承認フラグ) values "
                                             + values.join(", "),
                                         p, false));
        }
        QCOMPARE(kyushutu, 50);
        // The limit: the list's own statements run plainly, every value fetched.
        PlainRun plain = PlainRun::caught(*GobjCADO, [] { WorkdayLists::readKyushutu("000001", "2010 4", "2011 3", 20); });
        QVERIFY(plain.isPrepared());
        // The days and their links in a few statements, not a read per day.
        QVERIFY2(plain.statements() < 50, qPrintable(QString::number(plain.statements())));
        QList<double> kt, ft, lt;
        QElapsedTimer t;
        for (int i = 0; i < 21; ++i) {
            t.start();
            const auto l = WorkdayLists::readKyushutu("000001", "2010 4", "2011 3", 20);
            kt << t.nsecsElapsed() / 1e6;
            QCOMPARE(l.days.size(), 50);
            QCOMPARE(l.mishokaTotal, qint64(240 * (50 - links.size()) + 480 * links.size())); // links left: no leave
            t.start();
            QVERIFY(plain.run() >= 50);
            lt << t.nsecsElapsed() / 1e6;
            t.start();
            const auto f = WorkdayLists::readFurishutu("000001", "2010 4", "2011 3", 20);
            ft << t.nsecsElapsed() / 1e6;
            QVERIFY(f.days.size() >= 50);
        }
        // Beside it, the links read one query per holiday-work day.
        QList<double> pt;
        const auto days = WorkdayLists::readKyushutu("000001", "2010 4", "2011 3", 20).days;
        for (int i = 0; i < 21; ++i) {
            t.start();
            for (const WorkdayLists::Kyushutu &d : days) {
                ResultTable r;
                GobjCADO->GfnclngGetData("select * from 勤務表日別 where 会社コード = ? and 社員番号 = ? and"
                                         " ((事由コード1 in ('105', '106', '107') and 対応出勤日1 = ?) or"
                                         " (事由コード2 in ('105', '106', '107') and 対応出勤日2 = ?)) order by 年月度, 日IDX",
                                         {"01", "000001", d.休出日, d.休出日}, r);
            }
            pt << t.nsecsElapsed() / 1e6;
        }
        qInfo("holiday-work list: its links one query per day: %.1f ms; substitute-workday list: median %.1f ms",
              median(pt), median(ft));
        const double ratio = BenchTimes::ratio(kind == TestDb::Embedded ? "holiday-work list, embedded"
                                                                        : "holiday-work list, server",
                                               kt, lt, 1.5);
        // The matching of the links is the list's own work: gone quadratic it is many times the reads.
        QVERIFY2(ratio < 10, qPrintable(QString::number(ratio)));
    }
};

QTEST_GUILESS_MAIN(TstWorkdayBench)
#include "tst_workday_bench.moc"
