#include "month_fixture.h"
#include "rules/month_calc.h"
#include <QtTest>

using namespace Fixture;

// Recalculating a month is what every change of a time or reason costs on the timesheet.
class TstRulesBench : public QObject
{
    Q_OBJECT
private slots:
    void recalculateMonth()
    {
        loadAll();
        loadReasons();
        // March 2010, 31 days: overtime, night work, lateness, going out, leave and holiday work.
        QList<DayRow> rows;
        const char *outs[] = {"18:00", "20:10", "23:30", "17:30", "19:00"};
        for (int day = 1; day <= 31; ++day) {
            const int dow = QDate(2010, 3, day).dayOfWeek();
            if (dow >= 6)
                continue;
            rows.push_back({day, day % 7 == 3 ? "09:20" : "08:50", outs[day % 5]});
        }
        rows.push_back({9, "09:00", "18:00", "", "", "12:30", "14:00"});
        rows.push_back({10, "__:__", "__:__", "有休"});
        rows.push_back({16, "13:00", "18:00", "前有"});
        rows.push_back({13, "09:00", "05:00", "所休出"});
        rows.push_back({24, "__:__", "__:__", "代休"});
        GtypKinmuDays days = monthFrom(QDate(2010, 3, 1), 31, rows, 15);
        days[20].勤務体系コード = flex().code;
        days[21].勤務体系コード = hours().code;
        GtypKinmuMonth m;
        QBENCHMARK
        {
            GsubCalcKinmuHyo(days, m);
        }
        QVERIFY(m.勤務時間合計 > 0);
    }
};

QTEST_GUILESS_MAIN(TstRulesBench)
#include "tst_rules_bench.moc"
