#include "review/workdaylists.h"
#include "review_fixture.h"
#include <QElapsedTimer>
#include <QtTest>
#include <algorithm>

using namespace KinmuFixture;

// The holiday-work and substitute-workday lists of an employee with ten years of stored days
// (120 months of 30 days) and 50 holiday-work days, each made up for by a leave day, in the
// year listed.
class TstWorkdayBench : public QObject
{
    Q_OBJECT

    static double median(QList<qint64> t)
    {
        std::sort(t.begin(), t.end());
        return t.at(t.size() / 2) / 1000.0;
    }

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
        QList<qint64> kt, ft;
        QElapsedTimer t;
        for (int i = 0; i < 21; ++i) {
            t.start();
            const auto l = WorkdayLists::readKyushutu("000001", "2010 4", "2011 3", 20);
            kt << t.nsecsElapsed() / 1000;
            QCOMPARE(l.days.size(), 50);
            QCOMPARE(l.mishokaTotal, qint64(240 * (50 - links.size()) + 480 * links.size())); // links left: no leave
            t.start();
            const auto f = WorkdayLists::readFurishutu("000001", "2010 4", "2011 3", 20);
            ft << t.nsecsElapsed() / 1000;
            QVERIFY(f.days.size() >= 50);
        }
        // Beside it, the links read one query per holiday-work day.
        QList<qint64> pt;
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
            pt << t.nsecsElapsed() / 1000;
        }
        qInfo("holiday-work list: median %.1f ms (its links one query per day: %.1f ms); substitute-workday list:"
              " median %.1f ms",
              median(kt), median(pt), median(ft));
        QVERIFY2(median(kt) < 100, "the holiday-work list takes 100 ms or more");
    }
};

QTEST_GUILESS_MAIN(TstWorkdayBench)
#include "tst_workday_bench.moc"
