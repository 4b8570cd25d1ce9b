/*
 * Checks the day and month records: which day fields count as a difference, that a copied month is
 * detached from its source, what clearing keeps, and how totals are reached by index. The
 * comparison test fills a month, copies it and changes one field in one slot, so a wrong result
 * points at that field. The field names in its data rows are keys into a map of small change
 * functions, so rows and map must stay in step. Each test builds its own records and does not
 * depend on the order of the others.
 */
#include "rules/kinmu_records.h"
#include <QtTest>
#include <functional>
#include <map>

namespace {

// Fills slots 0 to 27 and leaves the later ones as constructed, so a test can also work on a spare
// slot. The week number comes from integer division: slot 6 gives 6 / 7 + 1 = 1 and slot 7 gives
// 2.
KinmuDays filledMonth()
{
    KinmuDays days;
    for (int i = 0; i < 28; ++i) {
        GtypKinmuDay &d = days[i];
        d.社員番号 = QStringLiteral("000001");
        d.年月度 = QStringLiteral("2010 2");
        d.週 = static_cast<qint16>(i / 7 + 1);
        // The width of 2 pads with a blank, so the first slot holds " 1", not "1".
        d.日 = QStringLiteral("%1").arg(i + 1, 2);
        d.曜日 = QStringLiteral("月");
        d.勤務体系コード = QStringLiteral("01");
        d.出勤時刻 = QStringLiteral("09:00");
        d.退勤時刻 = QStringLiteral("18:00");
        d.勤務時間 = 480;
        d.入力未入力フラグ = 1;
    }
    // Slot 3 is the one the comparison rows change, so its first reason is filled and a change
    // there replaces real content.
    days[3].事由[0].事由コード = QStringLiteral("105");
    days[3].事由[0].事由略称 = QStringLiteral("代休");
    days[3].事由[0].対応出勤日 = QStringLiteral("2010/ 2/ 6(土)");
    days[3].事由[0].代休時間 = 480;
    return days;
}

using Change = std::function<void(GtypKinmuDay &)>;
// Each entry must write a value that filledMonth() does not already hold. Otherwise a row
// expecting a difference would fail, and a row expecting none would pass without testing anything.
const std::map<QString, Change> &changes()
{
    static const std::map<QString, Change> m = {
        {"勤務体系コード", [](GtypKinmuDay &d) { d.勤務体系コード = "02"; }},
        {"事由コード1", [](GtypKinmuDay &d) { d.事由[0].事由コード = "101"; }},
        {"事由詳細コード2", [](GtypKinmuDay &d) { d.事由[1].事由詳細コード = "201"; }},
        {"対応出勤日1", [](GtypKinmuDay &d) { d.事由[0].対応出勤日 = "2010/ 2/13(土)"; }},
        {"代休時間1", [](GtypKinmuDay &d) { d.事由[0].代休時間 = 240; }},
        {"代休時間2", [](GtypKinmuDay &d) { d.事由[1].代休時間 = 60; }},
        {"出勤時刻", [](GtypKinmuDay &d) { d.出勤時刻 = "09:01"; }},
        {"外出時刻", [](GtypKinmuDay &d) { d.外出時刻 = "12:00"; }},
        {"再入時刻", [](GtypKinmuDay &d) { d.再入時刻 = "13:00"; }},
        {"退勤時刻", [](GtypKinmuDay &d) { d.退勤時刻 = "18:01"; }},
        {"承認未承認フラグ", [](GtypKinmuDay &d) { d.承認未承認フラグ = 1; }},
        {"勤務時間", [](GtypKinmuDay &d) { d.勤務時間 = 1; }},
        {"入力未入力フラグ", [](GtypKinmuDay &d) { d.入力未入力フラグ = 0; }},
        {"事由名称", [](GtypKinmuDay &d) { d.事由[0].事由名称 = "x"; }},
        {"事由略称", [](GtypKinmuDay &d) { d.事由[0].事由略称 = "x"; }},
        {"休日区分", [](GtypKinmuDay &d) { d.休日区分 = 2; }},
        {"曜日", [](GtypKinmuDay &d) { d.曜日 = "日"; }},
    };
    return m;
}

} // namespace

class TstRulesRecords : public QObject
{
    Q_OBJECT
private slots:
    void compare_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("slot");
        QTest::addColumn<bool>("differs");
        for (const char *f : {"勤務体系コード", "事由コード1", "事由詳細コード2", "対応出勤日1", "代休時間1",
                              "代休時間2", "出勤時刻", "外出時刻", "再入時刻", "退勤時刻", "承認未承認フラグ"})
            QTest::addRow("%s changed", f) << QString::fromUtf8(f) << 3 << true;
        for (const char *f : {"勤務時間", "入力未入力フラグ", "事由名称", "事由略称", "休日区分", "曜日"})
            QTest::addRow("%s not compared", f) << QString::fromUtf8(f) << 3 << false;
        // Slot 30 lies past the 28 filled days, so a comparison that stopped at the last used day
        // would miss this change.
        QTest::newRow("a spare slot takes part") << "出勤時刻" << 30 << true;
    }
    void compare()
    {
        QFETCH(QString, field);
        QFETCH(int, slot);
        QFETCH(bool, differs);
        const KinmuDays a = filledMonth();
        KinmuDays b = a;
        QVERIFY(!GfncblnCompareKinmuData(a, b));
        // at() throws for a name without an entry, so a misspelt field cannot pass as a row where
        // nothing differs.
        changes().at(field)(b[slot]);
        QCOMPARE(GfncblnCompareKinmuData(a, b), differs);
        // Swapping the arguments must give the same answer, so the comparison may not depend on
        // which month is the edited one.
        QCOMPARE(GfncblnCompareKinmuData(b, a), differs);
    }

    void copyIsIndependent()
    {
        const KinmuDays a = filledMonth();
        KinmuDays b;
        GsubCopyKinmuData(a, b);
        QVERIFY(!GfncblnCompareKinmuData(a, b));
        b[0].出勤時刻 = QStringLiteral("10:00");
        QCOMPARE(a[0].出勤時刻, QStringLiteral("09:00"));
        QCOMPARE(b[3].事由[0].対応出勤日, a[3].事由[0].対応出勤日);
    }

    void clearLeavesOnlySpareSlots()
    {
        KinmuDays days = filledMonth();
        days[5].承認未承認フラグ = 1;
        days[5].勤務体系コード = QStringLiteral("H");
        GtypKinmuMonth m;
        m.社員番号 = QStringLiteral("000001");
        m.年月度 = QStringLiteral("2010 2");
        m.締日 = 31;
        m.週時間[2][Jikan::残業時間合計] = 60;
        m.週日数[5][Nissu::未承認日数] = 3;
        m.勤務時間合計 = 9600;
        m.未承認日数 = 20;
        GsubClearKinmuData(days, m);
        // Runs over the whole container, including the slots that were spare before. Day times go
        // back to kEmptyTime while minutes and flags go to 0.
        for (const GtypKinmuDay &d : days) {
            QVERIFY(d.isSpare());
            QVERIFY(d.曜日.isEmpty() && d.勤務体系コード.isEmpty() && d.事由[0] == KinmuJiyu{});
            QCOMPARE(d.出勤時刻, kEmptyTime);
            QCOMPARE(d.退勤時刻, kEmptyTime);
            QCOMPARE(d.勤務時間, 0);
            QCOMPARE(d.patternIndex(), 0);
            QCOMPARE(d.承認未承認フラグ, 0);
        }
        // The employee number, period and closing day survive the clearing; the totals checked
        // below do not.
        QCOMPARE(m.社員番号, QStringLiteral("000001"));
        QCOMPARE(m.年月度, QStringLiteral("2010 2"));
        QCOMPARE(m.締日, 31);
        for (int k = 0; k < Jikan::Count; ++k)
            QCOMPARE(m.月時間(k), 0);
        for (int k = 0; k < Nissu::Count; ++k)
            QCOMPARE(m.月日数(k), 0);
        QCOMPARE(m.週時間[2][Jikan::残業時間合計], 0);
        QCOMPARE(m.週日数[5][Nissu::未承認日数], 0);
    }

    void holidayWorkTotalIsFormed()
    {
        GtypKinmuMonth m;
        m.休出普通残業合計 = 300;
        m.休出深夜残業合計 = 45;
        m.週時間[1][Jikan::休出普通残業合計] = 120;
        m.週時間[1][Jikan::休出深夜残業合計] = 30;
        // This total is formed from its two parts, 300 + 45 = 345 for the month and 120 + 30 = 150
        // for the week at index 1, without the test ever storing it.
        QCOMPARE(m.月時間(Jikan::休出残業合計), 345);
        QCOMPARE(m.週時間値(1, Jikan::休出残業合計), 150);
        QCOMPARE(m.月時間(Jikan::外出時間合計), 0);
        // The Ref accessors must reach the named member itself; writing to a copy would leave the
        // member at 0.
        m.月時間Ref(Jikan::外出時間合計) = 15;
        QCOMPARE(m.外出時間合計, 15);
        m.月日数Ref(Nissu::未承認日数) = 4;
        QCOMPARE(m.未承認日数, 4);
    }
};

QTEST_GUILESS_MAIN(TstRulesRecords)
#include "tst_rules_records.moc"
