/*
 * Qt Test cases that check filtering, sorting, cell text, database reads and the stored sort
 * choice of ShainList. The filter, sort and cell tests work on records that rec() builds in
 * memory, while the reading and preference tests ask TestDb for a database and fill it through
 * ShainFixture::company(). A slot ending in _data() fills a table, and Qt Test runs the slot of
 * the same name once per row. Results are mostly reduced to employee numbers, so one comparison
 * covers both membership and order.
 */
#include "core/session.h"
#include "employees/shainlist.h"
#include "shainfixture.h"
#include "support/testdb.h"
#include <QtTest>

using namespace ShainList;

// Lets sorting_data() carry QList<GtypShainRec> in a table column: once the element type is
// declared, Qt accepts the list as a metatype too.
Q_DECLARE_METATYPE(GtypShainRec)

namespace {

GtypShainRec rec(const QString &bng, const QString &office, int sex = 0, const QString &left = QString(),
                 const QString &kana = QString(), const QString &dept = QString(), const QString &section = QString())
{
    GtypShainRec r;
    r.社員番号 = bng;
    r.事業所コード = office;
    r.部門コード = office == QStringLiteral("　") ? office : dept;
    r.部課コード = office == QStringLiteral("　") ? office : section;
    r.性別 = sex;
    r.退職年月日 = left;
    r.名字ｶﾅ = kana;
    return r;
}

QStringList numbers(const QList<GtypShainRec> &l)
{
    QStringList n;
    for (const GtypShainRec &r : l)
        n << r.社員番号;
    return n;
}

// In office 10, without an office, without affiliation; men and women and a value 2.
QList<GtypShainRec> sample()
{
    return {rec("01", "10", 0), rec("02", "", 1), rec("03", "　", 0), rec("04", "10", 1), rec("05", "10", 2)};
}

} // namespace

class TstShainList : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestDb::tempDir(); }
    // Runs after each data row, also when the row failed or returned early, so session state does
    // not reach the next one.
    void cleanup() { clearSession(); }

    void filters_data()
    {
        QTest::addColumn<int>("taisho");
        QTest::addColumn<int>("sex");
        QTest::addColumn<QStringList>("listed");
        // 02 stays because its code is empty, not a full-width space; just 03 drops out.
        QTest::addRow("退職者除く: code not 　") << 0 << 0 << QStringList{"01", "02", "04", "05"};
        QTest::addRow("全員") << 2 << 0 << QStringList{"01", "02", "03", "04", "05"};
        QTest::addRow("無所属: empty code") << 4 << 0 << QStringList{"02"};
        QTest::addRow("退職者: code 　") << 5 << 0 << QStringList{"03"};
        // The sex argument is one higher than the stored value: 0 lets everyone through, 1 matches
        // stored 0 and 2 matches stored 1. Record 05, with stored value 2, therefore shows up
        // under argument 0 alone.
        QTest::addRow("男性") << 2 << 1 << QStringList{"01", "03"};
        QTest::addRow("女性 keeps only value 1") << 2 << 2 << QStringList{"02", "04"};
        QTest::addRow("退職者除く and 女性") << 0 << 2 << QStringList{"02", "04"};
    }
    void filters()
    {
        QFETCH(int, taisho);
        QFETCH(int, sex);
        QFETCH(QStringList, listed);
        QCOMPARE(numbers(filter(sample(), taisho, sex)), listed);
    }

    void sorting_data()
    {
        QTest::addColumn<QList<GtypShainRec>>("records");
        QTest::addColumn<int>("key1");
        QTest::addColumn<int>("dir1");
        QTest::addColumn<int>("key2");
        QTest::addColumn<int>("dir2");
        QTest::addColumn<QStringList>("order");
        // 02 and 04 share office and department and differ in section. Ascending order must put 04
        // first for its empty section; if the key stopped at the department, the number as second
        // key would put 02 first.
        const QList<GtypShainRec> units{rec("01", "　"), rec("02", "10", 0, {}, {}, "20", "30"), rec("03", ""),
                                        rec("04", "10", 0, {}, {}, "20", "")};
        QTest::addRow("所属 ascending: empty first, 　 last")
            << units << 0 << 0 << 1 << 0 << QStringList{"03", "04", "02", "01"};
        QTest::addRow("所属 descending") << units << 0 << 1 << 1 << 0 << QStringList{"01", "02", "04", "03"};
        // 02 and 04 both lack a leaving date, so the second key decides between them. Reversing
        // that key swaps this pair and leaves 03 and 01 in place.
        const QList<GtypShainRec> left{rec("01", "10", 0, "2010/03/31"), rec("02", "10"), rec("03", "10", 0, "2009/12/31"),
                                       rec("04", "10")};
        QTest::addRow("退職年月日 ascending: not retired first")
            << left << 4 << 0 << 1 << 0 << QStringList{"02", "04", "03", "01"};
        QTest::addRow("退職年月日 ascending, 社員番号 descending")
            << left << 4 << 0 << 1 << 1 << QStringList{"04", "02", "03", "01"};
        const QList<GtypShainRec> sexes{rec("01", "10", 1), rec("02", "10", 0), rec("03", "10", 1), rec("04", "10", 0)};
        QTest::addRow("性別, then 社員番号 descending")
            << sexes << 5 << 0 << 1 << 1 << QStringList{"04", "02", "03", "01"};
        // Equal on both keys: the first pass swaps B1 with A, which leaves B2 before B1.
        const QList<GtypShainRec> ties{rec("B1", "10", 0, {}, "ﾊ"), rec("B2", "10", 0, {}, "ﾊ"), rec("A", "10", 0, {}, "ｱ")};
        // A stable sort would give A, B1, B2 and fail here. After the swap B2 and B1 compare
        // equal, so nothing moves them back.
        QTest::addRow("exchange sort leaves ties as its swaps do")
            << ties << 2 << 0 << 0 << 0 << QStringList{"A", "B2", "B1"};
    }
    void sorting()
    {
        QFETCH(QList<GtypShainRec>, records);
        QFETCH(int, key1);
        QFETCH(int, dir1);
        QFETCH(int, key2);
        QFETCH(int, dir2);
        QFETCH(QStringList, order);
        // Sorts in place. QFETCH made a local copy, so the table's own list keeps its order.
        sort(records, {key1, dir1, key2, dir2}, 0);
        QCOMPARE(numbers(records), order);
    }

    void sortKeepsTheSelection()
    {
        QList<GtypShainRec> l{rec("01", "10", 0, {}, "ｳ"), rec("02", "10", 0, {}, "ｱ"), rec("03", "10", 0, {}, "ｲ")};
        QCOMPARE(sort(l, {Kana, 0, Number, 0}, 0), 2); // 01 (ｳ) is now last
        QCOMPARE(l.at(2).社員番号, QStringLiteral("01"));
        // With three records, index 3 is one past the end and stands for the new entry. It must
        // come back unchanged although the records are reordered to 03, 02, 01.
        QCOMPARE(sort(l, {Number, 1, Number, 0}, 3), 3); // "＜新規＞" stays "＜新規＞"
    }

    void cells_data()
    {
        QTest::addColumn<QString>("office");
        QTest::addColumn<int>("sex");
        QTest::addColumn<QString>("officeCell");
        QTest::addColumn<QString>("sexCell");
        QTest::addRow("affiliated") << "10" << 0 << "10：本社" << "男性";
        QTest::addRow("without affiliation") << "　" << 1 << "（退職者）" << "女性";
        // Stored value 2 is displayed as 女性, yet the 女性 filter in filters_data() leaves it out.
        QTest::addRow("without office") << "" << 2 << "" << "女性";
    }
    void cells()
    {
        QFETCH(QString, office);
        QFETCH(int, sex);
        QFETCH(QString, officeCell);
        QFETCH(QString, sexCell);
        GtypShainRec r = rec("000001", office, sex);
        r.事業所略称 = office == QStringLiteral("10") ? QStringLiteral("本社") : QString();
        r.名字 = QStringLiteral("山田");
        r.名前 = QStringLiteral("太郎");
        r.名字ｶﾅ = QStringLiteral("ﾔﾏﾀﾞ");
        r.名前ｶﾅ = QStringLiteral("ﾀﾛｳ");
        const QStringList c = ShainList::cells(r);
        QCOMPARE(c.at(0), officeCell);
        // The name parts are joined by a full-width space, the kana parts below by an ordinary
        // one.
        QCOMPARE(c.at(4), QStringLiteral("山田　太郎"));
        QCOMPARE(c.at(5), QStringLiteral("ﾔﾏﾀﾞ ﾀﾛｳ"));
        QCOMPARE(c.at(8), sexCell);
    }

    void reading_data()
    {
        TestDb::addKinds();
    }
    void reading()
    {
        const TestDb::Kind kind = TestDb::currentKind();
        TestDb::Handle h = TestDb::create(kind);
        // Without a database the row ends here, before h.db is dereferenced.
        if (!h.db)
            return;
        ShainFixture::company(*h.db);
        bool ok = false;
        // The month padded with a space must be read as April; later calls pass the same date with
        // a zero. The three empty codes mean no unit filter.
        const QList<GtypShainRec> all = read(*h.db, "01", "2010/ 4/20", "", "", "", &ok);
        QVERIFY(ok);
        // 000004 joins after the list date.
        QCOMPARE(numbers(all), QStringList({"000001", "000002", "000003", "000005", "000006"}));
        QCOMPARE(ShainList::cells(all.at(0)).mid(0, 3), QStringList({"10：本社", "20：営業部", "30：一課"}));
        QCOMPARE(all.at(0).入社年月日, QStringLiteral("2000/04/01"));
        QCOMPARE(all.at(0).生年月日, QStringLiteral("1980/01/01"));
        // QCOMPARE treats a null and an empty QString as equal, so this accepts either.
        QCOMPARE(all.at(0).退職年月日, QString());
        QCOMPARE(all.at(0).休職開始年月度, QStringLiteral("471212"));
        // As 000004 is missing from the list, index 2 is 000003, index 3 is 000005 and index 4 is
        // 000006.
        QCOMPARE(all.at(2).事業所コード, QStringLiteral("　")); // affiliation ended
        QCOMPARE(all.at(2).退職年月日, QStringLiteral("2010/03/31"));
        QCOMPARE(all.at(2).休職開始年月度, QStringLiteral("471212"));
        QCOMPARE(all.at(3).事業所コード, QString()); // the company without an office
        // An office no longer in force on the date: shown as retired, counted as retired.
        QCOMPARE(ShainList::cells(all.at(4)).at(0), QStringLiteral("（退職者）"));
        QCOMPARE(numbers(filter(all, Retired, BothSexes)), QStringList({"000003", "000006"}));

        // The unit filter looks at the affiliation rows alone: 000006 passes office 11.
        QCOMPARE(numbers(read(*h.db, "01", "2010/04/20", "11", "", "")), QStringList({"000006"}));
        QCOMPARE(numbers(read(*h.db, "01", "2010/04/20", "10", "20", "30")), QStringList({"000001", "000002"}));
        // A month earlier 000003 was still in section 30.
        QCOMPARE(numbers(read(*h.db, "01", "2010/03/20", "10", "20", "30")),
                 QStringList({"000001", "000002", "000003"}));
        QCOMPARE(numbers(read(*h.db, "01", "2010/04/20", "", "", "")).size(), 5);
    }

    // One employee with his units on a date (the timesheet's view of him): the history row valid
    // on that date, none after he left, nothing for an unknown number.
    void oneEmployeeOnADate_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("bng");
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("units");
        // Four cases for two kinds of database give eight rows. The test body does not fetch kind
        // itself but leaves that to TestDb::currentKind().
        for (int k : {0, 1}) {
            const char *t = k ? "server" : "embedded";
            QTest::addRow("before his move/%s", t) << k << "000002" << "2010/03/20" << true << "10|20|30";
            // The move leaves the section empty, hence the trailing bar.
            QTest::addRow("after his move/%s", t) << k << "000002" << "2010/04/20" << true << "10|20|";
            QTest::addRow("after leaving/%s", t) << k << "000003" << "2010/04/20" << true << "　|　|　";
            QTest::addRow("unknown/%s", t) << k << "000099" << "2010/04/20" << false << "";
        }
    }
    void oneEmployeeOnADate()
    {
        QFETCH(QString, bng);
        QFETCH(QString, date);
        QFETCH(bool, found);
        QFETCH(QString, units);
        TestDb::Handle h = TestDb::create(TestDb::currentKind());
        if (!h.db)
            return;
        ShainFixture::company(*h.db);
        const QVariant moved = CADO::dateParam(QStringLiteral("2010/03/20"));
        // The update has no date condition and closes whatever history rows 000002 has, so it must
        // run before the new row is added, or that one would be closed too. The old row ends on
        // 2010/03/20 and the new one starts the next day, leaving neither gap nor overlap.
        ShainFixture::exec(*h.db, "update 所属履歴 set 履歴終了日 = ?, 履歴有効日 = ? where 社員番号 = '000002'", {moved, moved});
        ShainFixture::affiliation(*h.db, "000002", "10", "20", "", "2010/03/21");
        GtypShainRec r;
        QCOMPARE(readOne(*h.db, "01", bng, date, r), found);
        if (!found)
            return;
        QCOMPARE(r.社員番号, bng);
        QCOMPARE(QStringList({r.事業所コード, r.部門コード, r.部課コード}).join(u'|'), units);
    }

    void sortPreferences_data() { TestDb::addKinds(); }
    void sortPreferences()
    {
        const TestDb::Kind kind = TestDb::currentKind();
        TestDb::Handle h = TestDb::create(kind);
        if (!h.db)
            return;
        ShainFixture::company(*h.db);
        // Nothing is stored yet, so the default comes back: 所属 ascending, then 社員番号 ascending. The
        // outer parentheses keep the commas in the braces from splitting the macro's arguments.
        QCOMPARE(loadSort(*h.db, "01", "000002"), (SortChoice{0, 0, 1, 0}));
        // All four values differ from the default, so a field that was not saved would show up in
        // the next comparison.
        QVERIFY(storeSort(*h.db, "01", "000002", {3, 1, 2, 1}));
        QCOMPARE(loadSort(*h.db, "01", "000002"), (SortChoice{3, 1, 2, 1}));
        // The choice is kept per employee: 000001 still gets the default after 000002 stored one.
        QCOMPARE(loadSort(*h.db, "01", "000001"), (SortChoice{0, 0, 1, 0}));
    }
};

// The generated main() uses QCoreApplication, so no display is needed. The .moc include below it
// supplies the meta-object code for a Q_OBJECT class defined in a .cpp file.
QTEST_GUILESS_MAIN(TstShainList)
#include "tst_shainlist.moc"
