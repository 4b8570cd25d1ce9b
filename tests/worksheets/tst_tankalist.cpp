#include "core/cado.h"
#include "core/kingaku.h"
#include "outside_check.h"
#include "storage/failing.h"
#include "worklists_fixture.h"
#include "worksheets/tankalist.h"
#include <QtTest>

using namespace KinmuFixture;

namespace {

QStringList rows(const QString &sql, const QVariantList &params = {}) { return TestDb::rows(sql, params); }

// Work of 000001 and 000002 in "2010 3", "2010 4" and "201010": per month two day rows of 50
// minutes, a week row of their 100 and a month row of 100, every amount 1.
void work()
{
    for (const char *month : {"2010 3", "2010 4", "201010"})
        for (const char *shain : {"000001", "000002"}) {
            const QVariantList p{QString::fromUtf8(shain), QString::fromUtf8(month)};
            QVERIFY(GobjCADO->GfncblnExecute("insert into 作業表日別 values ('01', ?, '20100', ?, 1, 0, ' 1', 0, '月', 0,"
                                             " '', '', 50, 1)", p, false));
            QVERIFY(GobjCADO->GfncblnExecute("insert into 作業表日別 values ('01', ?, '20100', ?, 1, 1, ' 2', 0, '火', 0,"
                                             " '', '', 50, 1)", p, false));
            QVERIFY(GobjCADO->GfncblnExecute("insert into 作業表週別 values ('01', ?, '20100', ?, 1, 0, '', '', 100, 1)", p, false));
            QVERIFY(GobjCADO->GfncblnExecute("insert into 作業表月度別 values ('01', ?, '20100', ?, 0, '', '', 100, 1, 0)", p, false));
        }
}

TankaList::Row changed(const QString &bng, qint32 tanka)
{
    TankaList::Row r;
    r.ShainBng = bng;
    r.Tanka = tanka;
    r.Changed = true;
    return r;
}

} // namespace

class TstTankaList : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestDb::tempDir(); }
    void cleanup() { KinmuFixture::cleanup(); }

    // The unit's employees on the date by the entered end of their affiliation, by number.
    void load_data() { TestDb::addKinds(); }
    void load()
    {
        ScopedMessages m;
        auto h = open(TestDb::currentKind(), QStringLiteral("000002")); // all data
        if (!h.db)
            return;
        WorkLists::units(*h.db);
        QVERIFY(h.db->GfncblnExecute("update 社員一覧 set 時間単価 = 1200 where 社員番号 = '000002'", false));
        QVERIFY(h.db->GfncblnExecute("update 社員一覧 set 時間単価 = 0 where 社員番号 = '000003'", false));
        // 000003 left on 4/10 as entered; the closing-date form of the end still covers 4/20.
        QVERIFY(h.db->GfncblnExecute("update 所属履歴 set 履歴終了日 = ?, 履歴有効日 = ? where 社員番号 = '000003'",
                                     {CADO::dateParam("2010/04/10"), CADO::dateParam("2010/04/20")}, false));
        const auto numbers = [](const QList<TankaList::Row> &l) {
            QStringList out;
            for (const TankaList::Row &r : l)
                out << r.ShainBng + u'|' + r.ShainName + u'|' + QString::number(r.Tanka);
            return out;
        };
        bool ok = false;
        QCOMPARE(numbers(TankaList::load(*GobjCADO, "2010/04/20", "J1", "B1", "K1", &ok)),
                 (QStringList{"000001|山田　太郎|-1", "000002|鈴木　花子|1200"}));
        QVERIFY(ok);
        QCOMPARE(numbers(TankaList::load(*GobjCADO, "2010/04/05", "J1", "B1", "K1")).size(), 3);
        QCOMPARE(TankaList::load(*GobjCADO, "2010/04/20", "J1", "B1", "").size(), 3);
        QCOMPARE(TankaList::load(*GobjCADO, "2010/04/20", "J1", "", "").size(), 4);
        // A section without its department is no narrower than the office.
        QCOMPARE(TankaList::load(*GobjCADO, "2010/04/20", "J1", "", "K3").size(), 4);
        QCOMPARE(numbers(TankaList::load(*GobjCADO, "2010/04/20", "J1", "B2", "K3")), QStringList{"000005|伊藤　三郎|-1"});
        QVERIFY(m.rec.shown.empty());

        // A failed read shows an empty list, never a part of another unit's.
        QVERIFY(h.db->GfncblnExecute("drop table 所属履歴", false));
        QVERIFY(TankaList::load(*GobjCADO, "2010/04/20", "J1", "B1", "K1", &ok).isEmpty());
        QVERIFY(!ok);
    }

    // Keys compared as text: the price by its digits, no price (-1) first.
    void sort_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QString>("order");
        QTest::newRow("number ascending") << 0 << false << "A B C D";
        QTest::newRow("number descending") << 0 << true << "D C B A";
        QTest::newRow("kana ascending") << 1 << false << "C A D B";
        QTest::newRow("price ascending: text order") << 2 << false << "D B C A";
        QTest::newRow("price descending") << 2 << true << "A C B D";
    }
    void sort()
    {
        QFETCH(int, key);
        QFETCH(bool, descending);
        QFETCH(QString, order);
        const auto row = [](const char *bng, const char *kana, qint32 tanka) {
            TankaList::Row r;
            r.ShainBng = QString::fromUtf8(bng);
            r.ShainKana = QString::fromUtf8(kana);
            r.Tanka = tanka;
            return r;
        };
        QList<TankaList::Row> l{row("A", "ｲ", 900), row("B", "ﾆ", 1000), row("C", "ｱ", 1500), row("D", "ｳ", -1)};
        TankaList::sort(l, key, descending);
        QStringList got;
        for (const TankaList::Row &r : l)
            got << r.ShainBng;
        QCOMPARE(got.join(u' '), order);
    }

    // The workbook's rows as shown, a missing price as 0.
    void report()
    {
        TankaList::Row a = changed("000001", 1200);
        a.ShainName = QStringLiteral("山田　太郎");
        TankaList::Row b = changed("000002", -1);
        b.ShainName = QStringLiteral("鈴木　花子");
        const TankaList::Report r = TankaList::report("2010 4", {"J1：東京", "B1：営業", "K1：一課"}, "社員番号順", "昇順", {a, b});
        QCOMPARE(r.title, QStringLiteral("2010年 4月度　単価一覧"));
        QCOMPARE(r.sheetName, QStringLiteral("2010年 4月度"));
        QCOMPARE(r.rows, (QList<QStringList>{{"1", "000001：山田　太郎", "", "1,200"}, {"2", "000002：鈴木　花子", "", "0"}}));
    }

    // A price saved from a month key re-prices that month and the later ones, each week and month
    // row from its own total; earlier months and other employees keep theirs.
    void saveReprices_data() { TestDb::addKinds(); }
    void saveReprices()
    {
        ScopedMessages m;
        auto h = open(TestDb::currentKind());
        if (!h.db)
            return;
        work();
        GintKingakuKeta = 1;
        GintKingakuHoho = 1;
        TankaList::Row same;
        same.ShainBng = QStringLiteral("000002");
        same.Tanka = 5000; // shown, not edited: not written
        QVERIFY(TankaList::save(*GobjCADO, {changed("000001", 1000), same}, QStringLiteral("2010 4")));
        QCOMPARE(rows("select 社員番号, coalesce(時間単価, 0) from 社員一覧 where 社員番号 in ('000001', '000002') order by 社員番号"),
                 (QStringList{"000001|1000", "000002|0"}));
        // 50 minutes at 1000: 833.3 → 834 (up from a tenth); 100 minutes: 1666.7 → 1667, not 2 × 834.
        QCOMPARE(rows("select 年月度, sum(実績金額) from 作業表日別 where 社員番号 = '000001' group by 年月度 order by 年月度"),
                 (QStringList{"2010 3|2", "2010 4|1668", "201010|1668"}));
        QCOMPARE(rows("select 年月度, 実績金額合計 from 作業表週別 where 社員番号 = '000001' order by 年月度"),
                 (QStringList{"2010 3|1", "2010 4|1667", "201010|1667"}));
        QCOMPARE(rows("select 年月度, 実績金額合計 from 作業表月度別 where 社員番号 = '000001' order by 年月度"),
                 (QStringList{"2010 3|1", "2010 4|1667", "201010|1667"}));
        QCOMPARE(rows("select count(*) from 作業表日別 where 社員番号 = '000002' and 実績金額 <> 1"), QStringList{"0"});
        QVERIFY(m.rec.shown.empty());
    }

    // A failing re-pricing leaves the old price and every old amount.
    void failureKeepsEverything_data()
    {
        TestDb::addKinds();
    }
    void failureKeepsEverything()
    {
        auto h = open(TestDb::currentKind());
        if (!h.db)
            return;
        work();
        QVERIFY(h.db->GfncblnExecute("update 社員一覧 set 時間単価 = 700 where 社員番号 = '000001'", false));
        QVERIFY(Failing::refuse(*h.db, QStringLiteral("作業表月度別"), QStringLiteral("update")));
        ScopedMessages m;
        QVERIFY(!TankaList::save(*GobjCADO, {changed("000001", 1000)}, QStringLiteral("2010 3")));
        QCOMPARE(rows("select 時間単価 from 社員一覧 where 社員番号 = '000001'"), QStringList{"700"});
        for (const char *t : {"作業表日別 where 実績金額", "作業表週別 where 実績金額合計", "作業表月度別 where 実績金額合計"})
            QCOMPARE(rows(QStringLiteral("select count(*) from %1 <> 1").arg(QString::fromUtf8(t))), QStringList{"0"});
    }

    // A price is its employee's own data: a section manager (update scope 1, K1) saving prices of
    // his section and of 000005 in K3 is refused with the reason before anything is written.
    void outsideTheUpdateScopeRefused_data() { TestDb::addKinds(); }
    void outsideTheUpdateScopeRefused()
    {
        ScopedMessages m;
        auto h = open(TestDb::currentKind(), QStringLiteral("000003"));
        if (!h.db)
            return;
        WorkLists::units(*h.db);
        work();
        TankaList::Row other = changed("000005", 1500);
        other.ShainName = QStringLiteral("伊藤　三郎");
        QVERIFY(!TankaList::save(*GobjCADO, {changed("000001", 1200), other}, QStringLiteral("2010 4")));
        QCOMPARE(int(m.rec.shown.size()), 1);
        QCOMPARE(m.rec.lastTitle(), QStringLiteral("権限不足"));
        QCOMPARE(m.rec.lastText(), QStringLiteral("000005：伊藤　三郎 の時間単価を更新する権限がありません。"));
        QCOMPARE(rows("select 社員番号, coalesce(時間単価, 0) from 社員一覧 where 社員番号 in ('000001', '000005')"
                      " order by 社員番号"),
                 (QStringList{"000001|0", "000005|0"}));
        QCOMPARE(rows("select count(*) from 作業表日別 where 実績金額 <> 1"), QStringList{"0"});
        // His own section alone goes through.
        QVERIFY(TankaList::save(*GobjCADO, {changed("000001", 1200)}, QStringLiteral("2010 4")));
        QCOMPARE(rows("select 時間単価 from 社員一覧 where 社員番号 = '000001'"), QStringList{"1200"});
    }

    // The employee's row went away under the list (another user deleted or renumbered him): the
    // save is refused as the record editors refuse it, and the price of the employee before him,
    // saved in the same run, stays saved.
    void vanishedEmployeeRefused_data() { TestDb::addKinds(); }
    void vanishedEmployeeRefused()
    {
        ScopedMessages m;
        auto h = open(TestDb::currentKind(), QStringLiteral("000002")); // all data
        if (!h.db)
            return;
        work();
        QVERIFY(h.db->GfncblnExecute("delete from 社員一覧 where 社員番号 = '000002'", false));
        QVERIFY(!TankaList::save(*GobjCADO, {changed("000001", 1200), changed("000002", 1500)}, QStringLiteral("2010 4")));
        QCOMPARE(int(m.rec.shown.size()), 1);
        QCOMPARE(m.rec.lastTitle(), QStringLiteral("更新不可"));
        QCOMPARE(m.rec.lastText(), QStringLiteral("他のユーザーによって削除されています。"));
        QCOMPARE(rows("select 時間単価 from 社員一覧 where 社員番号 = '000001'"), QStringList{"1200"});
        QCOMPARE(rows("select count(*) from 作業表日別 where 社員番号 = '000002' and 実績金額 <> 1"), QStringList{"0"});
    }

    // The re-priced year checked from outside: the stock client reads the rows and a script
    // recomputes every amount in single precision, the old price before the month key.
    void outsideCheck_data() { TestDb::addKinds(); }
    void outsideCheck()
    {
        ScopedMessages m;
        auto h = open(TestDb::currentKind());
        if (!h.db)
            return;
        QVERIFY(h.db->GfncblnExecute("update 会社一覧 set 金額計算桁 = 10, 金額計算方法 = 1 where 会社コード = '01'", false));
        GintKingakuKeta = 10;
        GintKingakuHoho = 1;
        // Day and week rows of a quarter, minutes chosen to round differently.
        int d = 0;
        for (const char *month : {"2010 4", "2010 5", "2010 6"})
            for (int w = 1; w <= 4; ++w) {
                qint64 week = 0;
                for (int k = 0; k < 5; ++k, ++d) {
                    const int minutes = 37 + (d * 53) % 480;
                    week += minutes;
                    QVERIFY(h.db->GfncblnExecute("insert into 作業表日別 values ('01', '000001', '20100', ?, ?, ?, ' 1', 0,"
                                                 " '月', 0, '', '', ?, 0)",
                                                 {QString::fromUtf8(month), w, d, minutes}, false));
                }
                QVERIFY(h.db->GfncblnExecute("insert into 作業表週別 values ('01', '000001', '20100', ?, ?, 0, '', '', ?, 0)",
                                             {QString::fromUtf8(month), w, week}, false));
            }
        QVERIFY(TankaList::save(*GobjCADO, {changed("000001", 1730)}, QStringLiteral("2010 4")));
        QVERIFY(TankaList::save(*GobjCADO, {changed("000001", 2310)}, QStringLiteral("2010 6")));
        const OutsideCheck::Run p = OutsideCheck::run(QStringLiteral(KORVANI_TANKA_SCRIPT), h,
                                                      {QStringLiteral("2010 6"), QStringLiteral("1730")}, 60000);
        QVERIFY(p.finished);
        const QString out = p.out;
        QVERIFY2(p.code == 0, qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral(" passed, 0 failed")), qPrintable(out));
    }
};

QTEST_GUILESS_MAIN(TstTankaList)
#include "tst_tankalist.moc"
