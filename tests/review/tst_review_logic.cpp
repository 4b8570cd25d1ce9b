#include "core/haita.h"
#include "core/input.h"
#include "core/yukyu.h"
#include "review/hyojitukisuu.h"
#include "review/kinmurireki.h"
#include "review/yuukyulist.h"
#include "review/yuukyushutoku.h"
#include "review_fixture.h"
#include "rules/kinmu_tables.h"
#include "rules/month_calc.h"
#include "workday_fixture.h"
#include <QProcess>
#include <QtTest>

using namespace KinmuFixture;
using namespace ReviewFixture;

// The logic under the review screens: ranges and fiscal years, the months of the history, the
// paid-leave days, the balance store and the display periods.
class TstReviewLogic : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestDb::tempDir(); }
    void cleanup() { KinmuFixture::cleanup(); }

    // The history's range: the period's months ending with the opener's month.
    void range_data()
    {
        QTest::addColumn<QString>("kikan");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("fromYear");
        QTest::addColumn<QString>("fromMonth");
        QTest::addRow("six months ending 2011 3") << " 6" << "2011 3" << "2010" << "10";
        QTest::addRow("twelve months ending 2011 3") << "12" << "2011 3" << "2010" << " 4";
        QTest::addRow("twelve months ending 2011 12") << "12" << "201112" << "2011" << " 1";
        QTest::addRow("one month") << " 1" << "2011 3" << "2011" << " 3";
    }
    void range()
    {
        QFETCH(QString, kikan);
        QFETCH(QString, to);
        QFETCH(QString, fromYear);
        QFETCH(QString, fromMonth);
        const Period::RirekiRange r = Period::rirekiRange(to, kikan, false);
        QCOMPARE(r.startYear, fromYear);
        QCOMPARE(r.startMonth, fromMonth);
        QCOMPARE(r.endYear + r.endMonth, to);
    }

    // Fiscal years with the year ending in March, and the balance's reference date.
    void fiscalYear_data()
    {
        QTest::addColumn<int>("matsu");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("nendo");
        QTest::addRow("March belongs to the year before") << 3 << "2011 3" << 2010;
        QTest::addRow("April begins the year") << 3 << "2011 4" << 2011;
        QTest::addRow("end month 12: the calendar year") << 12 << "201012" << 2010;
    }
    void fiscalYear()
    {
        QFETCH(int, matsu);
        QFETCH(QString, key);
        QFETCH(int, nendo);
        GintNendoMatsu = matsu;
        QCOMPARE(GfncintGetNendo(key), nendo);
    }
    void referenceDate()
    {
        GintNendoMatsu = 3;
        QCOMPARE(YuukyuShutoku::referenceDate("2010", 31), QStringLiteral("2011/ 3/31"));
        QCOMPARE(YuukyuShutoku::referenceDate("2010", 20), QStringLiteral("2011/ 3/20"));
    }

    // The carry into the next year stays within 0 … one year's grant.
    void carry_data()
    {
        QTest::addColumn<int>("remaining");
        QTest::addColumn<int>("carried");
        QTest::addRow("more than a grant") << 45 << 20;
        QTest::addRow("negative") << -2 << 0;
        QTest::addRow("within") << 7 << 7;
    }
    void carry()
    {
        QFETCH(int, remaining);
        QFETCH(int, carried);
        QCOMPARE(YuukyuShutoku::carry(remaining, 20), carried);
    }

    // The weekday texts and fiscal years of ten years of dates, against Python's datetime.
    void outsideCalendar()
    {
        const QString script = QStringLiteral(
            "import datetime\n"
            "d = datetime.date(2005, 1, 1)\n"
            "while d < datetime.date(2015, 1, 1):\n"
            "    fy = d.year if d.month > 3 else d.year - 1\n"
            "    print(d.isoformat(), '月火水木金土日'[d.weekday()], fy)\n"
            "    d += datetime.timedelta(days=1)\n");
        QProcess p;
        p.start(QStringLiteral("python3"), {QStringLiteral("-c"), script});
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            QSKIP("python3 is not available");
        const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3652);
        GintNendoMatsu = 3;
        for (const QString &line : lines) {
            const QStringList f = line.split(u' ');
            const QDate d = QDate::fromString(f[0], Qt::ISODate);
            QCOMPARE(Input::youbi(d), f[1]);
            // Under closing day 31 the month key of a date is its own month.
            QCOMPARE(GfncintGetNendo(GfncvarGetNengetsudo(31, d.year(), d.month(), d.day())), f[2].toInt());
        }
    }

    // The months of the range side by side; a month with a row but no prescribed days shows
    // blank cells and still counts in the totals; a month without a row keeps its zeros.
    void history_data() { TestDb::addKinds(); }
    void history()
    {
        QFETCH(int, kind);
        auto h = KinmuFixture::open(TestDb::Kind(kind));
        if (!h.db)
            return;
        QVERIFY(month(*h.db, "000001", "2010 4", 20, 9600, 1, 90));
        QVERIFY(month(*h.db, "000001", "2010 5", 0, 90, 2));
        QVERIFY(month(*h.db, "000002", "2010 4", 20, 5000, 5));
        const KinmuRireki::History r = KinmuRireki::read("000001", "2010 4", "2010 6", "2010 5");
        QCOMPARE(r.labels, (QStringList{"2010/ 4", "2010/ 5", "2010/ 6"}));
        QCOMPARE(r.nowIdx, 1);
        const int kinmu = 1, zangyo = 3, shotei = 11, yuukyu = 13;
        QCOMPARE(r.cell(kinmu, 0), QStringLiteral("160.0"));
        QCOMPARE(r.cell(zangyo, 0), QStringLiteral("1.5"));
        QCOMPARE(r.cell(yuukyu, 0), QStringLiteral("1"));
        QCOMPARE(r.cell(shotei, 0), QStringLiteral("20"));
        for (int i = 0; i < KinmuRireki::kItems; ++i) {
            QCOMPARE(r.cell(i, 1), QString()); // stored, but no prescribed days
            QCOMPARE(r.cell(i, 2), QString()); // not stored
        }
        QCOMPARE(r.total(kinmu), QStringLiteral("161.5"));
        QCOMPARE(r.total(yuukyu), QStringLiteral("3"));
        QCOMPARE(r.total(0), QStringLiteral("160.0"));
        QCOMPARE(r.total(27), QStringLiteral("0"));

        // The history totals against the sum the stock client computes.
        QString why;
        const QStringList sums = stockQuery(h, "select sum(勤務時間合計), sum(有休日数) from 勤務表月度別 where 会社コード = '01'"
                                               " and 社員番号 = '000001' and 年月度 >= '2010 4' and 年月度 <= '2010 6'",
                                            &why);
        if (sums.isEmpty())
            QSKIP(qPrintable(why));
        const QStringList s = sums.first().split(u'|');
        QCOMPARE(qint64(r.totals[kinmu]), s.value(0).toLongLong());
        QCOMPARE(qint64(r.totals[yuukyu]), s.value(1).toLongLong());
    }

    void historyRanges()
    {
        auto h = KinmuFixture::open(TestDb::Embedded);
        if (!h.db)
            return;
        const KinmuRireki::History across = KinmuRireki::read("000001", "201012", "2011 1", {});
        QCOMPARE(across.labels, (QStringList{"2010/12", "2011/ 1"}));
        QCOMPARE(across.nowIdx, -1);
        const KinmuRireki::History empty = KinmuRireki::read("000001", "2011 5", "2011 4", {});
        QVERIFY(empty.isEmpty());
        QCOMPARE(empty.total(1), QStringLiteral("0.0"));
        QCOMPARE(empty.total(20), QStringLiteral("0"));
        // The workbook gets every month, a month without prescribed days with empty cells.
        QVERIFY(month(*h.db, "000001", "2010 4", 20, 9600, 1));
        const KinmuRireki::History r = KinmuRireki::read("000001", "2010 4", "2011 9", {});
        const KinmuRireki::Source s = KinmuRireki::source(r, "2010", " 4", "2011", " 9", {"J1：東京", "", "", "000001：山田　太郎"});
        QCOMPARE(s.title, QStringLiteral("2010年 4月度～2011年 9月度　勤務表履歴"));
        QCOMPARE(s.kinmu.size(), 29);
        QCOMPARE(s.kinmu[0].size(), 18);
        QCOMPARE(s.kinmu[0][0].toString(), QStringLiteral("2010/ 4"));
        QCOMPARE(s.kinmu[2][0].toString(), QStringLiteral("160.0"));
        QCOMPARE(s.kinmu[12][0].toInt(), 20);
        QVERIFY(s.kinmu[2][1].isNull());
        QCOMPARE(s.total[0], QStringLiteral("合計時間"));
        QCOMPARE(s.total[2], QStringLiteral("160.0"));
    }

    // One entry per slot with paid leave, slot 1 first, dated in the pay period's calendar month.
    void yuukyuList_data() { TestDb::addKinds(); }
    void yuukyuList()
    {
        QFETCH(int, kind);
        auto h = KinmuFixture::open(TestDb::Kind(kind));
        if (!h.db)
            return;
        // Closing day 20: day 25 of "2010 4" is 2010/03/25, 7 days before April 1st.
        QVERIFY(day(*h.db, "000001", "2010 4", -7, "25", "木", "101", ""));
        QVERIFY(day(*h.db, "000001", "2010 4", 4, " 5", "月", "102", "103"));
        QVERIFY(day(*h.db, "000001", "2010 4", 5, " 6", "火", "105", ""));
        QVERIFY(day(*h.db, "000001", "2010 5", 2, " 3", "月", "", "101"));
        QVERIFY(day(*h.db, "000001", "2010 6", 2, " 3", "木", "101", ""));
        QVERIFY(day(*h.db, "000002", "2010 4", 1, " 2", "金", "101", ""));
        const YuukyuList::List l = YuukyuList::read("000001", "2010 4", "2010 5", 20);
        QCOMPARE(l.entries.size(), 4);
        QCOMPARE(l.entries[0].date, QStringLiteral("2010年 3月25日(木)"));
        QCOMPARE(l.entries[0].kind, QStringLiteral("有休"));
        QCOMPARE(l.entries[1].date, QStringLiteral("2010年 4月 5日(月)"));
        QCOMPARE(l.entries[1].kind, QStringLiteral("午前半有休"));
        QCOMPARE(l.entries[2].date, QStringLiteral("2010年 4月 5日(月)"));
        QCOMPARE(l.entries[2].kind, QStringLiteral("午後半有休"));
        QCOMPARE(l.entries[3].date, QStringLiteral("2010年 5月 3日(月)"));
        QCOMPARE(l.counts, (std::array<int, 3>{2, 1, 1}));
        // The counts do not depend on the kinds ticked.
        const auto halves = l.shown({false, true, true});
        QCOMPARE(halves.size(), 2);
        QCOMPARE(halves[0].kind, QStringLiteral("午前半有休"));
        QCOMPARE(l.shown({false, false, false}).size(), 0);
        QVERIFY(YuukyuList::read("000001", "2010 5", "2010 4", 20).entries.isEmpty());
        // Closing day 31: the key's own month.
        QCOMPARE(YuukyuList::dateText("2010 4", 31, "25", "日"), QStringLiteral("2010年 4月25日(日)"));
        const YuukyuList::Source s = YuukyuList::source(halves, "2010", " 4", "2011", " 3", {"", "", "", ""},
                                                        {"2", "1", "1"}, {false, true, true});
        QCOMPARE(s.title, QStringLiteral("2010年 4月度～2011年 3月度　有休一覧"));
        QCOMPARE(s.rows[1], (QVariantList{"2", "2010年 4月 5日(月)", "", "", "", "午後半有休"}));
        QCOMPARE(s.ticked, (std::array<int, 3>{0, 1, 1}));
    }

    // Paid leave counts in whichever reason slot it stands, a whole day once a day: the month the
    // timesheet stores, the balance recounted from it and the leave list agree.
    void paidLeaveInEitherSlot_data() { TestDb::addKinds(); }
    void paidLeaveInEitherSlot()
    {
        QFETCH(int, kind);
        auto h = KinmuFixture::open(TestDb::Kind(kind));
        if (!h.db)
            return;
        KinmuHyoLogic logic(kinmuHyoDocument());
        WorkdayFixture::openTimesheet(logic);
        KinmuDocument &doc = kinmuHyoDocument();
        // 3/29 to 4/2, Monday to Friday.
        const char *reasons[][2] = {{"遅刻", "有休"}, {"有休", ""}, {"前有", "後有"}, {"有休", "有休"}, {"遅刻", "前有"}};
        for (int i = 0; i < 5; ++i)
            for (int slot = 0; slot < 2; ++slot)
                if (*reasons[i][slot])
                    GsubSetJiyuCode(doc.day(8 + i), slot, QString::fromUtf8(reasons[i][slot]), false);
        GsubCalcKinmuHyo(doc.days, doc.month);
        QVERIFY(logic.MsubSaveKinmuData());
        QCOMPARE(doc.month.有休日数, qint16(3));
        const YuukyuList::List l = YuukyuList::read("000001", "2010 4", "2010 4", 20);
        QCOMPARE(l.counts, (std::array<int, 3>{3, 2, 1}));
        QCOMPARE(l.entries.size(), 6);
        YuukyuShutoku::Balance b;
        QCOMPARE(YuukyuShutoku::read(*GobjCADO, "000001", "2010", b), YuukyuShutoku::Read::Row);
        QCOMPARE(b.yuu.shutoku, 3);
        QCOMPARE(b.han.shutoku, 3);
    }

    // The example of a manager's correction: 5 carried, 20 granted, 27 taken leaves −2; the next
    // year gets 0, the carry the recount after every month store keeps.
    void storeExample_data() { TestDb::addKinds(); }
    void storeExample()
    {
        QFETCH(int, kind);
        auto h = KinmuFixture::open(TestDb::Kind(kind));
        if (!h.db)
            return;
        QVERIFY(balance(*h.db, "000001", "2010", 3, 20, 27, 0, 10, 0));
        QVERIFY(balance(*h.db, "000001", "2011", 9, 20, 0, 9, 10, 0));
        QVERIFY(month(*h.db, "000001", "2010 5", 20, 9600, 27));
        YuukyuShutoku::Balance b;
        QCOMPARE(YuukyuShutoku::read(*GobjCADO, "000001", "2010", b), YuukyuShutoku::Read::Row);
        b.yuu.kurikosi = 5;
        QCOMPARE(b.yuu.kanou(), 25);
        QCOMPARE(b.yuu.zan(), -2);
        QVERIFY(YuukyuShutoku::store(*GobjCADO, "000001", "2010", b));
        QCOMPARE(balanceRow("000001", "2010"), QStringLiteral("5|20|27|0|10|0"));
        QCOMPARE(balanceRow("000001", "2011"), QStringLiteral("0|20|0|10|10|0"));
        // What a month store's recount leaves is what was stored.
        QVERIFY(GsubRecalcYukyu(*GobjCADO, *GobjCADO, "000001", 2010, 2010));
        QCOMPARE(balanceRow("000001", "2010"), QStringLiteral("5|20|27|0|10|0"));
        QCOMPARE(balanceRow("000001", "2011"), QStringLiteral("0|20|0|10|10|0"));
        // A remaining 45 carries one year's grant; no row is made for a year that has none.
        b.yuu = {30, 20, 5};
        QVERIFY(YuukyuShutoku::store(*GobjCADO, "000001", "2010", b));
        QCOMPARE(balanceRow("000001", "2011"), QStringLiteral("20|20|0|10|10|0"));
        QVERIFY(YuukyuShutoku::store(*GobjCADO, "000001", "2011", b));
        QCOMPARE(balanceRow("000001", "2012"), QString());
    }

    // A failure of either update leaves both rows as they were.
    void storeFailure_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("refused");
        for (const auto &[name, k] : {std::pair{"embedded", TestDb::Embedded}, std::pair{"server", TestDb::Server}}) {
            QTest::addRow("the shown year refused/%s", name) << int(k) << "2010";
            QTest::addRow("the next year refused/%s", name) << int(k) << "2011";
        }
    }
    void storeFailure()
    {
        QFETCH(int, kind);
        QFETCH(QString, refused);
        auto h = KinmuFixture::open(TestDb::Kind(kind));
        if (!h.db)
            return;
        QVERIFY(balance(*h.db, "000001", "2010", 3, 20, 4, 0, 10, 1));
        QVERIFY(balance(*h.db, "000001", "2011", 9, 20, 0, 9, 10, 0));
        QVERIFY(refuseYear(*h.db, refused));
        ScopedMessages m;
        const YuukyuShutoku::Balance b{{7, 15, 4}, {2, 8, 1}};
        QVERIFY(!YuukyuShutoku::store(*GobjCADO, "000001", "2010", b));
        QVERIFY(!m.rec.shown.empty()); // the database class has said why
        QCOMPARE(balanceRow("000001", "2010"), QStringLiteral("3|20|4|0|10|1"));
        QCOMPARE(balanceRow("000001", "2011"), QStringLiteral("9|20|0|9|10|0"));
    }

    // The periods go into the user's own row in one statement, then into the session.
    void periods_data() { TestDb::addKinds(); }
    void periods()
    {
        QFETCH(int, kind);
        auto h = KinmuFixture::open(TestDb::Kind(kind));
        if (!h.db)
            return;
        GstrKinmuRirekiKikan = " 6";
        const QString others = QStringLiteral("select 社員番号, 勤務表履歴期間, 休出振出一覧期間, 作業表履歴期間 from 社員一覧"
                                              " where 会社コード = '01' and 社員番号 <> '000001' order by 社員番号");
        const QStringList before = TestDb::rows(others);
        QVERIFY(HyojiTukisuu::store(" 9", "12", " 1"));
        QCOMPARE(GstrKinmuRirekiKikan, QStringLiteral(" 9"));
        QCOMPARE(GstrKyushutsuIchiranKikan, QStringLiteral("12"));
        QCOMPARE(GstrSagyoRirekiKikan, QStringLiteral(" 1"));
        QCOMPARE(TestDb::rows("select 勤務表履歴期間, 休出振出一覧期間, 作業表履歴期間 from 社員一覧"
                              " where 会社コード = '01' and 社員番号 = '000001'"),
                 QStringList{" 9|12| 1"});
        QCOMPARE(TestDb::rows(others), before);
        // Only the twelve texts are ever stored.
        QVERIFY(!HyojiTukisuu::store("9", "12", " 1"));
        QCOMPARE(GstrKinmuRirekiKikan, QStringLiteral(" 9"));
        QCOMPARE(HyojiTukisuu::periods().size(), 12);
        QCOMPARE(HyojiTukisuu::periods().first(), QStringLiteral(" 1"));
    }
};

QTEST_GUILESS_MAIN(TstReviewLogic)
#include "tst_review_logic.moc"
