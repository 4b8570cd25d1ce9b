/*
 * Loads pattern, reason and holiday rows and checks what the lookup functions make of them: clock
 * texts become minutes, bad units are repaired, and unknown codes get a defined answer. Tests of
 * pattern loading replace the pattern table with one or two rows of their own and read the result
 * back from KinmuTaikeiTable. The reason tests go from code to name, from short name to code, and
 * through clearing a slot. The standard tables are loaded again before each test and data row, so
 * a replaced pattern table does not reach the next one.
 */
#include "fixtures.h"
#include "rules/kinmu_tables.h"
#include <QtTest>

using namespace Fixture;

class TstRulesTables : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        loadAll();
        loadReasons();
    }

    // Minutes of the shifted pattern times with the day changing at 05:00.
    void shiftedTimes_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("startMin");
        QTest::addColumn<int>("endMin");
        // An end at or before the day change gets 1440 minutes added: 05:00 is 300, which becomes
        // 1740. One minute later, 05:01 stays at 301.
        QTest::newRow("end at the day change is next day") << "09:00"
                                                           << "05:00" << 540 << 1740;
        QTest::newRow("end just after the day change") << "09:00"
                                                       << "05:01" << 540 << 301;
        // The end rule does not apply to the start: 04:00 stays 240 although it lies before the
        // day change.
        QTest::newRow("start before the day change is not shifted") << "04:00"
                                                                    << "18:00" << 240 << 1080;
    }
    void shiftedTimes()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(int, startMin);
        QFETCH(int, endMin);
        Pattern p;
        p.start = start;
        p.end = end;
        setKinmuTaikeiRows({p.row()});
        const KinmuTaikei &t = KinmuTaikeiTable::all().at(0);
        QCOMPARE(int(t.所定出勤時刻.minutes), startMin);
        QCOMPARE(int(t.所定退勤時刻.minutes), endMin);
        QCOMPARE(int(t.日替時刻.minutes), 300);
        QCOMPARE(int(t.深夜終了時刻.minutes), 1740);
        // Only the minutes are shifted; the text stays as it was entered.
        QCOMPARE(t.所定退勤時刻.text, end);
    }

    void breaks_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("startMin");
        QTest::addColumn<int>("endMin");
        // Break starts and ends treat the day change itself differently. A start moves to the next
        // day only when it is before 05:00, so 05:00 stays 300, while an end at exactly 05:00
        // already moves to 1740. With 04:00 the start becomes 240 + 1440 = 1680, and the break
        // keeps its 60 minutes.
        QTest::newRow("starting at the day change stays") << "05:00"
                                                          << "05:30" << 300 << 330;
        QTest::newRow("ending at the day change is next day") << "04:00"
                                                              << "05:00" << 1680 << 1740;
        // A missing end discards the start as well, so both read -1 and not 600 and -1.
        QTest::newRow("end not entered means no break") << "10:00" << X << -1 << -1;
        // Equal texts are still loaded as a break, of 600 - 600 = 0 minutes, and do not turn into
        // the -1 of an absent one.
        QTest::newRow("equal texts have no length") << "10:00"
                                                    << "10:00" << 600 << 600;
        // A missing start with an entered end counts as minute 0, not as -1, and gets no day
        // shift. The break then runs from 0 to 615.
        QTest::newRow("start not entered is not shifted") << X << "10:15" << 0 << 615;
    }
    void breaks()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(int, startMin);
        QFETCH(int, endMin);
        Pattern p;
        // The tested break goes into the second slot behind an ordinary one, which shows that its
        // odd values leave the first slot at 600.
        p.breaks = {{QStringLiteral("10:00"), QStringLiteral("10:10")}, {start, end}};
        setKinmuTaikeiRows({p.row()});
        const KinmuTaikei &t = KinmuTaikeiTable::all().at(0);
        QCOMPARE(int(t.休憩[0].開始時刻.minutes), 600);
        QCOMPARE(int(t.休憩[1].開始時刻.minutes), startMin);
        QCOMPARE(int(t.休憩[1].終了時刻.minutes), endMin);
        // Slots beyond the given breaks hold -1, which keeps them apart from a break starting at
        // minute 0.
        QCOMPARE(int(t.休憩[7].開始時刻.minutes), -1);
        // Names count from 1, so index 1 carries the number 2.
        QCOMPARE(t.休憩[1].名称, QStringLiteral("休憩2"));
    }

    void coreTime()
    {
        Pattern none;
        none.coreEnd = QStringLiteral("15:00"); // ignored without a start
        Pattern set = flex();
        // An end of 02:00 belongs to the next day, 120 + 1440 = 1560, which keeps it after the
        // start at 600.
        set.coreEnd = QStringLiteral("02:00");
        setKinmuTaikeiRows({none.row(), set.row()});
        const QList<KinmuTaikei> &t = KinmuTaikeiTable::all();
        QCOMPARE(int(t[0].コアタイム開始時刻.minutes), -1);
        QCOMPARE(int(t[0].コアタイム終了時刻.minutes), -1);
        QCOMPARE(int(t[1].コアタイム開始時刻.minutes), 600);
        QCOMPARE(int(t[1].コアタイム終了時刻.minutes), 1560);
    }

    void numericColumnsFromText_data()
    {
        QTest::addColumn<QVariant>("unit");
        QTest::addColumn<int>("loaded");
        QTest::newRow("number") << QVariant(30) << 30;
        QTest::newRow("numeric text") << QVariant(QStringLiteral("10")) << 10;
        // Leading digits are taken and the rest is dropped, so this text loads as 15 and is not
        // repaired to 1.
        QTest::newRow("text with a trailing word") << QVariant(QStringLiteral("15分")) << 15;
        QTest::newRow("zero is repaired to one") << QVariant(0) << 1;
        QTest::newRow("non-numeric is repaired to one") << QVariant(QStringLiteral("abc")) << 1;
        QTest::newRow("null is repaired to one") << QVariant() << 1;
    }
    void numericColumnsFromText()
    {
        QFETCH(QVariant, unit);
        QFETCH(int, loaded);
        Pattern p;
        // The three units get the same input because they must share one conversion and one repair
        // rule.
        p.un = p.uz = p.us = unit;
        setKinmuTaikeiRows({p.row()});
        const KinmuTaikei &t = KinmuTaikeiTable::all().at(0);
        QCOMPARE(int(t.通常勤務計算単位), loaded);
        QCOMPARE(int(t.普通残業計算単位), loaded);
        QCOMPARE(int(t.深夜残業計算単位), loaded);
    }

    void patternIndex()
    {
        QCOMPARE(GfncintGetKinmuTaikeiIndex(QStringLiteral("F")), F);
        // An unknown or empty code gives index 0, so the index alone does not tell a caller that
        // the code was missing. find() returns null for the same unknown code and can be used to
        // tell.
        QCOMPARE(GfncintGetKinmuTaikeiIndex(QStringLiteral("ZZ")), 0);
        QCOMPARE(GfncintGetKinmuTaikeiIndex(QString()), 0);
        QVERIFY(KinmuTaikeiTable::at(H));
        // H is the last loaded index, so this is the first one past the end and must give null.
        QVERIFY(!KinmuTaikeiTable::at(H + 1));
        QCOMPARE(KinmuTaikeiTable::find(QStringLiteral("N"))->勤務体系名称, QStringLiteral("name N"));
        QVERIFY(!KinmuTaikeiTable::find(QStringLiteral("ZZ")));
        QCOMPARE(int(KinmuTaikeiTable::at(H)->残業開始時間), 480);
    }

    void reasonNames_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shortName");
        QTest::newRow("reason") << "101"
                                << ""
                                << "有給休暇"
                                << "有休";
        QTest::newRow("reason with details") << "200"
                                             << ""
                                             << "休日"
                                             << "休日";
        QTest::newRow("detail") << "200"
                                << "202"
                                << "法定休日"
                                << "法休日";
        // An unknown detail gives empty names and does not fall back to the name of reason 200,
        // although that reason exists.
        QTest::newRow("unknown detail") << "200"
                                        << "209"
                                        << ""
                                        << "";
        QTest::newRow("unknown reason") << "999"
                                        << ""
                                        << ""
                                        << "";
        QTest::newRow("empty code") << ""
                                    << ""
                                    << ""
                                    << "";
    }
    void reasonNames()
    {
        QFETCH(QString, code);
        QFETCH(QString, detail);
        QFETCH(QString, name);
        QFETCH(QString, shortName);
        // Both outputs start with old text so that an unknown or empty code has to clear them; a
        // function that merely returned early would leave "old" behind.
        QString n = QStringLiteral("old"), s = QStringLiteral("old");
        GsubGetJiyuName(code, n, s, detail);
        QCOMPARE(n, name);
        QCOMPARE(s, shortName);
    }

    void setReasonBySlot()
    {
        GtypKinmuDay d;
        // The linked work date and the compensatory minutes are filled beforehand because setting
        // a reason must leave them alone. It replaces the codes and the kind, not the whole slot.
        d.事由[1].対応出勤日 = QStringLiteral("2010/ 4/10(土)");
        d.事由[1].代休時間 = 300;
        GsubSetJiyuCode(d, 1, QStringLiteral("休日"), false);
        QCOMPARE(d.事由[1].事由コード, QStringLiteral("200"));
        QCOMPARE(d.事由[1].事由詳細コード, QStringLiteral("201")); // the lowest detail
        QCOMPARE(d.事由[1].事由区分, QStringLiteral("2"));
        QCOMPARE(d.事由[1].対応出勤日, QStringLiteral("2010/ 4/10(土)"));
        QCOMPARE(d.事由[1].代休時間, 300);

        // The short name of a detail finds both codes, 300 and 302, but the slot then shows the
        // short name 休出 and not the 法休出 that was passed in.
        GsubSetJiyuCode(d, 0, QStringLiteral("法休出"), true);
        QCOMPARE(d.事由[0].事由コード, QStringLiteral("300"));
        QCOMPARE(d.事由[0].事由詳細コード, QStringLiteral("302"));
        QCOMPARE(d.事由[0].事由略称, QStringLiteral("休出"));

        const KinmuJiyu before = d.事由[0];
        // A name that matches nothing leaves the slot exactly as it was, including the reason set
        // just before.
        GsubSetJiyuCode(d, 0, QStringLiteral("無い"), false);
        QVERIFY(d.事由[0] == before);
    }

    void clearGivesBackLeave_data()
    {
        QTest::addColumn<QString>("shortName");
        QTest::addColumn<int>("whole");
        QTest::addColumn<int>("half");
        // Both counters start at 5 and 2. Whole-day leave gives back one whole day (6, 2), either
        // half gives back one half (5, 3), and compensatory leave changes neither.
        QTest::newRow("whole day") << "有休" << 6 << 2;
        QTest::newRow("morning half") << "前有" << 5 << 3;
        QTest::newRow("afternoon half") << "後有" << 5 << 3;
        QTest::newRow("compensatory leave") << "代休" << 5 << 2;
    }
    void clearGivesBackLeave()
    {
        QFETCH(QString, shortName);
        QFETCH(int, whole);
        QFETCH(int, half);
        GtypKinmuDay d;
        GsubSetJiyuCode(d, 1, shortName, false);
        d.事由[1].代休時間 = 120;
        int w = 5, h = 2;
        GsubClearJiyu(d, 1, w, h);
        QCOMPARE(w, whole);
        QCOMPARE(h, half);
        // The slot must be completely empty, including the 120 minutes, which setting another
        // reason would have kept.
        QVERIFY(d.事由[1] == KinmuJiyu{});
    }

    void holidayPatterns()
    {
        // Builds a row of three leading texts, eight pairs of colour and kind, and a ninth colour
        // without a kind. Base 200 gives colours 200 to 208, and the kinds repeat 0, 1, 2, so
        // index 7 has 7 % 3 = 1.
        auto row = [](const char *code, int base) {
            QVariantList r = {QStringLiteral("C1"), QString::fromUtf8(code),
                              QString(QStringLiteral("名") + QString::fromUtf8(code))};
            for (int j = 0; j < 8; ++j)
                r << base + j << j % 3;
            r << base + 8;
            return r;
        };
        setKyujitsuPatternRows({row("0", 100), row("1", 200)});
        std::array<qint32, 9> colors{};
        std::array<qint16, 8> kinds{};
        GsubGetKyujitsuPattern(QStringLiteral("1"), colors, kinds);
        QCOMPARE(colors[0], 200);
        QCOMPARE(colors[8], 208);
        QCOMPARE(kinds[1], 1);
        QCOMPARE(kinds[7], 1);
        // The arrays still hold pattern 1 here, so reading 107 proves they were overwritten from
        // pattern 0 and not left at 207.
        GsubGetKyujitsuPattern(QStringLiteral("9"), colors, kinds);
        QCOMPARE(colors[7], 107); // pattern 0 when not loaded
        QCOMPARE(GstrKyujituPtnName[1], QStringLiteral("名1"));
    }
};

QTEST_GUILESS_MAIN(TstRulesTables)
#include "tst_rules_tables.moc"
