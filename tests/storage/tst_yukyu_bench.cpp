/*
 * Times GsubRecalcYukyu in its two forms, with a list of employees and with one employee per call,
 * on the same stored months. The data is stored once in a single transaction; then five rounds
 * time both forms, with resetTaken before either so that they start from equal rows. At the end
 * one employee's counts are checked and the medians printed. The times decide nothing about
 * passing; a failed call or a wrong count does.
 */
#include "core/period.h"
#include "core/session.h"
#include "core/yukyu.h"
#include "session_fixture.h"
#include "support/benchtimes.h"
#include "support/testdb.h"
#include <QElapsedTimer>
#include <QtTest>
#include <algorithm>

using BenchTimes::median;

// The paid-leave recount of a fiscal year for 1,000 employees with twelve stored months each: in
// one call for the list (data deletion and restore) and employee by employee (each stored month).
// Medians of a few runs; every run recounts the same rows, so it writes what the first one changed
// back to its start first.
class TstYukyuBench : public QObject
{
    Q_OBJECT

    static constexpr int kEmployees = 1000;

    // Pads to six digits, so 999 becomes "000999", the number the final check asks for.
    static QString shain(int e) { return QString::number(e).rightJustified(6, u'0'); }

    // The recount of 2010 also writes the carry-overs of 2011, so those go back to 0 as well. The
    // 2 days carried into 2010 are input to the sum and must stay.
    static bool resetTaken()
    {
        return GobjCADO->GfncblnExecute(QStringLiteral("update 有休取得一覧 set 有休本年度取得数 = 0, 半有休本年度取得数 = 0,"
                                                       " 有休前年度繰越数 = 0, 半有休前年度繰越数 = 0 where 年度 = '2011'"),
                                        false)
            && GobjCADO->GfncblnExecute(QStringLiteral("update 有休取得一覧 set 有休本年度取得数 = 0, 半有休本年度取得数 = 0"
                                                       " where 年度 = '2010'"),
                                        false);
    }

private slots:
    void initTestCase() { TestDb::tempDir(); }
    void cleanup() { clearSession(); }

    void recountThousand_data() { TestDb::addKinds(); }
    void recountThousand()
    {
        if (!SessionFixture::open(TestDb::currentKind()))
            return;
        GintNendoMatsu = 3;
        GintYukyuFuyo = 10;
        GintHanYukyuFuyo = 6;
        QStringList all;
        // One transaction around all the inserts spares a commit per statement.
        QVERIFY(GobjCADO->GfncblnBeginTrans());
        for (int e = 0; e < kEmployees; ++e) {
            all << shain(e);
            for (int nendo : {2010, 2011})
                QVERIFY(GobjCADO->GfncblnExecute(
                    QStringLiteral("insert into 有休取得一覧 values ('01', ?, ?, ?, 10, 0, ?, 6, 0)"),
                    {shain(e), QString::number(nendo), nendo == 2010 ? 2 : 0, 0}, false));
            QString sql = QStringLiteral("insert into 勤務表月度別 (会社コード, 社員番号, 年月度, 有休日数, 午前半有休日数, "
                                         "午後半有休日数) values ");
            QVariantList params;
            for (int i = 0; i < 12; ++i) {
                // The first group of values goes without a comma, the other eleven with one,
                // giving a single insert of twelve months.
                sql += i ? QStringLiteral(", ('01', ?, ?, ?, ?, 0)") : QStringLiteral("('01', ?, ?, ?, ?, 0)");
                params << shain(e) << Period::nendoMonth(2010, i, 3) << i % 2 << int(i % 3 == 0);
            }
            QVERIFY(GobjCADO->GfncblnExecute(sql, params, false));
        }
        QVERIFY(GobjCADO->GfncblnCommitTrans());

        QList<double> list, single;
        for (int run = 0; run < 5; ++run) {
            // Stands before the clock starts, so the reset is not part of the measured time; the
            // second reset is kept out by the restart after it.
            QVERIFY(resetTaken());
            QElapsedTimer clock;
            clock.start();
            QVERIFY(GsubRecalcYukyu(*GobjCADO, *GobjCADO, all, 2010, 2010));
            list << clock.nsecsElapsed() / 1e9;
            QVERIFY(resetTaken());
            clock.restart();
            for (const QString &s : all)
                QVERIFY(GsubRecalcYukyu(*GobjCADO, *GobjCADO, s, 2010, 2010));
            single << clock.nsecsElapsed() / 1e9;
        }
        // Six days and four half days taken; carried into 2011: 2 + 10 − 6 and 0 + 6 − 4.
        const auto pair = [](const char *columns, const char *nendo) {
            ResultTable t;
            // Column names cannot be bound as parameters, so they are put into the text; the year
            // is bound. Without exactly one row the result is (−1, −1), which fails the
            // comparison.
            if (GobjCADO->GfnclngGetData(QStringLiteral("select %1 from 有休取得一覧 where 社員番号 = '000999' and 年度 = ?")
                                             .arg(QString::fromUtf8(columns)),
                                         {QString::fromLatin1(nendo)}, t)
                != 1)
                return std::pair{-1, -1};
            return std::pair{t.integer(0, 0), t.integer(1, 0)};
        };
        // These are the rows of the last employee-by-employee pass, since the list's results were
        // reset before it.
        QCOMPARE(pair("有休本年度取得数, 半有休本年度取得数", "2010"), std::pair(6, 4));
        QCOMPARE(pair("有休前年度繰越数, 半有休前年度繰越数", "2011"), std::pair(6, 2));
        // The ratio is the list's median over the aim: 0.25 s would print as 0.50. With five
        // rounds the median is the third fastest, so one slow round does not shift it much.
        qInfo("paid-leave recount of 1,000 employees x 1 year (%s): %.3f s in one call for the list (aim 0.5 s,"
              " ratio %.2f); %.3f s employee by employee",
              TestDb::currentKind() == TestDb::Embedded ? "embedded" : "server", median(list), median(list) / 0.5,
              median(single));
    }
};

QTEST_GUILESS_MAIN(TstYukyuBench)
#include "tst_yukyu_bench.moc"
