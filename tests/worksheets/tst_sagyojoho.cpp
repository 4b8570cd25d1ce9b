#include "core/cado.h"
#include "core/input.h"
#include "core/session.h"
#include "sagyoichiran_fixture.h"
#include "worksheets/sagyojoho.h"
#include <QProcess>
#include <QtTest>

using namespace SagyoJoho;
using OrgFixture::rows;

using Months = std::array<qint64, 6>;
Q_DECLARE_METATYPE(Months)

namespace {

Months plan(std::initializer_list<qint64> v)
{
    Months a{};
    std::copy(v.begin(), v.end(), a.begin());
    return a;
}

GtypSagyoRec newJob(const QString &ki, const QString &unit, const QString &bng, const QString &name = QStringLiteral("設計"))
{
    GtypSagyoRec r;
    r.年度 = ki.left(4);
    r.期 = ki.mid(4);
    r.事業所コード = unit.left(2);
    r.部門コード = unit.mid(2, 1);
    r.部課コード = unit.mid(3);
    r.作業番号 = bng;
    r.作業名称 = name;
    r.作業開始日 = QStringLiteral("2010/04/01");
    return r;
}

Context newContext(const GtypSagyoRec &r)
{
    Context c;
    c.jigyoshoText = r.事業所コード + QStringLiteral("：本社");
    c.bumonText = r.部門コード + QStringLiteral("：部");
    c.bukaText = r.部課コード + QStringLiteral("：課");
    return c;
}

Context storedContext(const GtypSagyoRec &stored)
{
    Context c = newContext(stored);
    c.stored = true;
    c.original = stored;
    return c;
}

bool store(const GtypSagyoRec &r, const Context &c, Failure *f = nullptr)
{
    const Failure checked = check(*GobjCADO, GstrKaishaCd, r, c);
    if (f)
        *f = checked;
    return !checked.failed() && save(*GobjCADO, GstrKaishaCd, r, c);
}

} // namespace

class TstSagyoJoho : public QObject
{
    Q_OBJECT
    OrgFixture::Case m_case;

private slots:
    // Budgets are priced as the work amounts are: "up" rounds up from a tenth only, so 0.05 yen
    // rounded up to the yen is 0; the unit 10 rounds 16.7 yen half up to 20.
    void budgetsPricedAsWorkAmounts()
    {
        QCOMPARE(priced(1, 3, 1, 1), 0.0);
        QCOMPARE(priced(1, 1000, 10, 0), 20.0);
        QCOMPARE(priced(90, 1000, 1, 2), 1500.0);
    }
    // A budget fits while the effort's price stays within what an amount holds (2,147,483,647):
    // 536,870 hours at 4,000 yen do, 536,871 hours do not, nor does the field's largest effort.
    void budgetFits_data()
    {
        QTest::addColumn<qint64>("minutes");
        QTest::addColumn<double>("price");
        QTest::addColumn<bool>("fits");
        QTest::newRow("536,870 hours") << qint64(536'870) * 60 << 4000.0 << true;
        QTest::newRow("536,871 hours") << qint64(536'871) * 60 << 4000.0 << false;
        QTest::newRow("999,999.99 hours") << qint64(59'999'999) << 4000.0 << false;
        QTest::newRow("999,999.99 hours at 2,000 yen") << qint64(59'999'999) << 2000.0 << true;
        QTest::newRow("no effort") << qint64(0) << 4000.0 << true;
    }
    void budgetFits()
    {
        QFETCH(qint64, minutes);
        QFETCH(double, price);
        QFETCH(bool, fits);
        QCOMPARE(SagyoJoho::budgetFits(minutes, price), fits);
    }
    void init()
    {
        m_case.init();
        GintJikanHyoji = 0;
        GintKingakuKeta = 1;
        GintKingakuHoho = 0;
    }
    void cleanup() { m_case.cleanup(); }

    // 所定 480 × 20 days: M = 9,600 minutes. 1.5 man-months → 14,400 minutes, all in month 6;
    // 96 hours → 5,760 minutes, 0.6 man-months.
    void effort()
    {
        QCOMPARE(minutesOfManMonths(1.5f, 480, 20), 14400);
        GtypSagyoRec r;
        r.予定時間 = plan({100, 200, 0, 0, 0, 300});
        r.予算金額[0] = 5000;
        setEffort(r, 1.5f, 14400, 0);
        QCOMPARE(r.予定時間, plan({0, 0, 0, 0, 0, 14400}));
        for (int m = 0; m < 5; ++m)
            QCOMPARE(r.予算金額[size_t(m)], 0.0);
        QCOMPARE(r.予定時間合計, 14400);
        QCOMPARE(GfncstrMinToHour(14400, false), QStringLiteral("240.0"));
        QCOMPARE(GfnclngHourToMin(QStringLiteral("96")), 5760);
        QCOMPARE(manMonthText(5760, 9600), QStringLiteral("0.6"));
        QCOMPARE(manMonthText(5760, 0), QString());
        // The budget of the effort is priced at the section's hourly price.
        setEffort(r, 0.1f, 960, 1500);
        QCOMPARE(r.予算金額[5], 24000.0);
    }

    // Typed months take from and give back to the following months; the half's total stays.
    void movePlanned_data()
    {
        QTest::addColumn<Months>("before");
        QTest::addColumn<int>("month");
        QTest::addColumn<qint64>("typed");
        QTest::addColumn<Months>("after");
        QTest::addRow("10 h into month 1 takes all of month 6")
            << plan({0, 0, 0, 0, 0, 600}) << 0 << qint64(600) << plan({600, 0, 0, 0, 0, 0});
        QTest::addRow("12 h still gives month 1 only 600")
            << plan({0, 0, 0, 0, 0, 600}) << 0 << qint64(720) << plan({600, 0, 0, 0, 0, 0});
        QTest::addRow("2 h into month 2 from months 3 and 6")
            << plan({0, 0, 60, 0, 0, 540}) << 1 << qint64(120) << plan({0, 120, 0, 0, 0, 480});
        QTest::addRow("lowering month 2 by 1 h adds it to month 3 only")
            << plan({0, 120, 0, 0, 0, 480}) << 1 << qint64(60) << plan({0, 60, 60, 0, 0, 480});
        QTest::addRow("month 6 cannot be changed by typing")
            << plan({0, 0, 0, 0, 0, 600}) << 5 << qint64(300) << plan({0, 0, 0, 0, 0, 600});
    }
    void movePlanned()
    {
        QFETCH(Months, before);
        QFETCH(int, month);
        QFETCH(qint64, typed);
        QFETCH(Months, after);
        GtypSagyoRec r;
        r.予定時間 = before;
        SagyoJoho::movePlanned(r, month, typed, 1200);
        QCOMPARE(r.予定時間, after);
        qint64 sum = 0;
        for (qint64 v : r.予定時間)
            sum += v;
        QCOMPARE(sum, 600);
        QCOMPARE(r.予定時間合計, 600);
        QCOMPARE(r.予算金額[size_t(month)], double(after[size_t(month)]) * 20); // 1,200 yen an hour
    }

    // A re-split prices the months it touches: at a price that takes one past what an amount
    // holds it is refused, the plan and its budgets as they were; where they fit it is taken
    // (amounts priced in single precision, as the work amounts are).
    void movePlannedBeyondTheCap_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<Months>("after");
        QTest::addColumn<double>("firstBudget");
        QTest::addColumn<double>("lastBudget");
        QTest::addRow("99,999 yen an hour refused")
            << 99999.0 << false << plan({0, 0, 0, 0, 0, 32212200}) << 0.0 << 2147480064.0;
        QTest::addRow("4,000 yen an hour taken")
            << 4000.0 << true << plan({6000, 0, 0, 0, 0, 32206200}) << 400000.0 << 2147079936.0;
    }
    void movePlannedBeyondTheCap()
    {
        QFETCH(double, price);
        GtypSagyoRec r;
        r.予定時間 = plan({0, 0, 0, 0, 0, 32212200}); // 536,870 hours
        r.予算金額[5] = 2147480064; // as priced at 4,000 yen, in single precision
        recompute(r);
        QTEST(SagyoJoho::movePlanned(r, 0, 6000, price), "taken");
        QTEST(r.予定時間, "after");
        QTEST(r.予算金額[0], "firstBudget");
        QTEST(r.予算金額[5], "lastBudget");
        QCOMPARE(r.予算金額合計, r.予算金額[0] + r.予算金額[5]);
    }

    // Differences and profits by month; negative where the actuals pass the plan.
    void recomputeTotals()
    {
        GtypSagyoRec r;
        r.予定時間 = plan({600, 0, 0, 0, 0, 0});
        r.実績時間 = plan({700, 30, 0, 0, 0, 0});
        r.実績時間合計 = 730;
        r.予算金額[0] = 10000;
        r.実績金額[0] = 12000;
        recompute(r);
        QCOMPARE(r.工数差[0], -100);
        QCOMPARE(r.工数差[1], -30);
        QCOMPARE(r.工数差合計, -130);
        QCOMPARE(r.利益合計, -2000.0);
        QCOMPARE(r.実績時間合計, 730);
        const QList<QStringList> t = excelTable(r, {"4月度", "5月度", "6月度", "7月度", "8月度", "9月度"});
        QCOMPARE(t.size(), 7);
        QCOMPARE(t.at(0), QStringList({"4月度", "10.0", "11.7", "-1.7", "10,000", "12,000", "-2,000"}));
        QCOMPARE(t.at(6).first(), QStringLiteral("合計"));
    }

    // The man-month conversions in single precision, rounded half to even, against Python's
    // float32 arithmetic.
    void outsideConversions()
    {
        const QList<float> values{0.1f, 0.7f, 1.5f, 2.3f, 33.3f, 0.05f, 999.9f};
        QStringList args;
        for (float v : values)
            args << QString::number(double(v), 'g', 9);
        const QString py = QStringLiteral(
            "import struct,sys\n"
            "f=lambda x: struct.unpack('f', struct.pack('f', x))[0]\n"
            "for a in sys.argv[1:]:\n"
            "    print(round(f(f(f(float(a))*f(480.0))*f(20.0))))\n");
        QProcess p;
        p.start(QStringLiteral("python3"), QStringList{QStringLiteral("-c"), py} + args);
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        const QStringList theirs = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        QStringList ours;
        for (float v : values)
            ours << QString::number(minutesOfManMonths(v, 480, 20));
        QCOMPARE(ours, theirs);
        QCOMPARE(minutesOfManMonths(0.1f, 480, 20), 960);
    }

    // A man-month of no minutes (no pattern) is refused, not divided by.
    void manMonthOfTheLowestPattern_data() { TestDb::addKinds(); }
    void manMonthOfTheLowestPattern()
    {
        if (!m_case.open())
            return;
        QCOMPARE(dailyMinutes(*GobjCADO, GstrKaishaCd), 0);
        QCOMPARE(noManMonth().title, QStringLiteral("人月計算不可"));
        OrgFixture::exec(QStringLiteral("insert into 勤務体系一覧 (会社コード, 勤務体系コード, 所定勤務時間) values ('01', '02', 420)"));
        OrgFixture::exec(QStringLiteral("insert into 勤務体系一覧 (会社コード, 勤務体系コード, 所定勤務時間) values ('01', '01', 480)"));
        QCOMPARE(dailyMinutes(*GobjCADO, GstrKaishaCd), 480);
    }

    // The first job of a unit and half inserts the no-job row first; a second job adds none.
    // The same number in another unit of the half is refused, in another half accepted.
    void insertAndUniqueness_data() { TestDb::addKinds(); }
    void insertAndUniqueness()
    {
        if (!m_case.open())
            return;
        QStringList inserts;
        CADO::statementObserver() = [&inserts](const QString &sql, const QVariantList &p) {
            if (sql.startsWith(QStringLiteral("insert into 作業一覧")) && p.size() > 6)
                inserts << p.at(6).toString();
        };
        GtypSagyoRec a = newJob("20100", "10Aa", "A001");
        QVERIFY(store(a, newContext(a)));
        GtypSagyoRec b = newJob("20100", "10Aa", "A003", "検査");
        QVERIFY(store(b, newContext(b)));
        CADO::statementObserver() = nullptr;
        QCOMPARE(inserts, QStringList({"作業番号無し／有休・半有休", "設計", "検査"}));
        QCOMPARE(rows("select 作業番号, 作業名称, 完了予定日 from 作業一覧 order by 作業番号"),
                 QStringList({"|作業番号無し／有休・半有休|4712/12/31", "A001|設計|4712/12/31", "A003|検査|4712/12/31"}));

        GtypSagyoRec other = newJob("20100", "10Bb", "A001");
        Failure f;
        QVERIFY(!store(other, newContext(other), &f));
        QCOMPARE(f.message, QStringLiteral("作業番号は年度期内で会社全体で一意となるように入力して下さい。"));
        QCOMPARE(f.title, QStringLiteral("作業番号重複"));
        QCOMPARE(f.field, QStringLiteral("txtSagyoBng"));
        GtypSagyoRec later = newJob("20101", "10Bb", "A001");
        QVERIFY(store(later, newContext(later)));
        QCOMPARE(rows("select count(*) from 作業一覧"), QStringList({"5"}));
    }

    // The check in its order, with its fields; 40 bytes pass and 41 do not.
    void checks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kana");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("field");
        const QString forty = QString(20, QChar(0x8A2D)); // 20 full-width characters: 40 bytes
        QTest::addRow("40-byte name and kana") << forty << QString(40, u'ｱ') << QString() << QString();
        QTest::addRow("41-byte name") << forty + u'A' << QString() << "作業名称が40バイトを超えています。" << "txtSagyoName";
        QTest::addRow("41-byte kana") << forty << QString(41, u'ｱ') << "作業名称ｶﾅが40バイトを超えています。" << "txtSagyoKana";
        QTest::addRow("no name") << QString() << QString() << "作業名称が未入力です。" << "txtSagyoName";
    }
    void checks()
    {
        QFETCH(QString, name);
        QFETCH(QString, kana);
        QFETCH(QString, message);
        QFETCH(QString, field);
        TestDb::Handle &h = m_case.h;
        h = TestDb::create(TestDb::Embedded);
        if (!h.db)
            return;
        QVERIFY(OrgFixture::open(h));
        GtypSagyoRec r = newJob("20100", "10Aa", "A001", name);
        r.作業名称ｶﾅ = kana;
        const Failure f = check(*GobjCADO, GstrKaishaCd, r, newContext(r));
        QCOMPARE(f.message, message);
        QCOMPARE(f.field, field);

        Context c = newContext(r);
        c.bumonText.clear();
        QCOMPARE(check(*GobjCADO, GstrKaishaCd, r, c).message, QStringLiteral("部門が未入力です。"));
        r.作業番号.clear();
        c = newContext(r);
        c.noJobRow = true;
        QVERIFY(!check(*GobjCADO, GstrKaishaCd, r, c).failed());
    }

    // A001 → A002 carries the number into the work-sheet rows of the old half only; a failure
    // after the job's update leaves the job and every work-sheet row on A001.
    void renumber_data() { TestDb::addKinds(); }
    void renumber()
    {
        if (!m_case.open())
            return;
        GtypSagyoRec a = newJob("20100", "10Aa", "A001");
        QVERIFY(store(a, newContext(a)));
        SagyoFixture::dayRow("E1", "2010 5", 2, "A001", 60);
        SagyoFixture::monthRow("E1", "2010 5", "A001", 60, 600);
        SagyoFixture::monthRow("E1", "201010", "A001", 30, 300); // another half's job A001
        OrgFixture::exec(QStringLiteral("insert into 作業表週別 (会社コード, 社員番号, 年度期, 年月度, 週, 作業IDX, 作業番号,"
                                        " 工程コード, 実績時間合計, 実績金額合計) values ('01', 'E1', '20100', '2010 5', 1, 0, 'A001', '', 60, 600)"));
        GtypSagyoRec b = a;
        b.作業番号 = QStringLiteral("A002");
        b.作業名称 = QStringLiteral("設計改");
        QVERIFY(store(b, storedContext(a)));
        QCOMPARE(rows("select 作業番号, 作業名称 from 作業一覧 where 作業番号 <> ''"), QStringList({"A002|設計改"}));
        QCOMPARE(rows("select 作業番号 from 作業表日別"), QStringList({"A002"}));
        QCOMPARE(rows("select 作業番号 from 作業表週別"), QStringList({"A002"}));
        QCOMPARE(rows("select 年度期, 作業番号 from 作業表月度別 order by 年度期"), QStringList({"20100|A002", "20101|A001"}));

        // A work-sheet table that cannot be written fails the rename after the job's update.
        GobjCADO->allowCreate = true;
        OrgFixture::exec(QStringLiteral("drop table 作業表週別"));
        GtypSagyoRec c = b;
        c.作業番号 = QStringLiteral("A009");
        QVERIFY(!store(c, storedContext(b)));
        QCOMPARE(rows("select 作業番号 from 作業一覧 where 作業番号 <> ''"), QStringList({"A002"}));
        QCOMPARE(rows("select 作業番号 from 作業表日別"), QStringList({"A002"}));
        QCOMPARE(rows("select 年度期, 作業番号 from 作業表月度別 order by 年度期"), QStringList({"20100|A002", "20101|A001"}));
        m_case.msg->rec.clear();
    }

    // A failed job insert leaves no stray no-job row; a section-scope user cannot move a job to
    // another section.
    void refusalsLeaveNothing_data() { TestDb::addKinds(); }
    void refusalsLeaveNothing()
    {
        if (!m_case.open())
            return;
        SagyoFixture::job("20100", "10", "B", "b", "B001", "他課");
        // A stored job of the same key: the insert fails after the no-job row of 10/B/b... of 10/A/a.
        OrgFixture::exec(QStringLiteral("insert into 作業一覧 (会社コード, 年度期, 事業所コード, 部門コード, 部課コード, 作業番号)"
                                        " values ('01', '20100', '10', 'A', 'a', 'A001')"));
        OrgFixture::exec(QStringLiteral("delete from 作業一覧 where 部課コード = 'a' and 作業番号 = ''"));
        GtypSagyoRec dup = newJob("20100", "10Aa", "A001");
        QVERIFY(!save(*GobjCADO, GstrKaishaCd, dup, newContext(dup)));
        QCOMPARE(rows("select count(*) from 作業一覧 where 作業番号 = ''"), QStringList({"0"}));
        m_case.msg->rec.clear();

        GintKojinKoushin = 1;
        GstrJigyoshoCd = QStringLiteral("10"), GstrBumonCd = QStringLiteral("A"), GstrBukaCd = QStringLiteral("a");
        GtypSagyoRec stored = newJob("20100", "10Aa", "A001");
        GtypSagyoRec moved = stored;
        moved.部門コード = QStringLiteral("B");
        moved.部課コード = QStringLiteral("b");
        Failure f;
        QVERIFY(!store(moved, storedContext(stored), &f));
        QCOMPARE(f.title, QStringLiteral("権限不足"));
        QCOMPARE(rows("select 部課コード from 作業一覧 where 作業番号 = 'A001'"), QStringList({"a"}));
    }
};

QTEST_GUILESS_MAIN(TstSagyoJoho)
#include "tst_sagyojoho.moc"
