/*
 * Checks KinmuList, the data behind the timesheet list, without a window: whom it lists for a
 * month and unit, how it sums and sorts them, and how approvals reach the database. A test logs in
 * one user, prepares employees, months and work sheet rows, loads a list, calls its sort or
 * approval methods and then compares the entries in memory with the tables read back. An approval
 * touches the day rows, the month's count of unapproved days and the work sheet's count, and the
 * tests with refused writes, held months and lost connections check that these change together or
 * stay as they were. Two connections are in play: the list works through GobjCADO, while m_h.db is
 * a separate one, used to act as another user or to make writes fail. The sort tests use entries
 * made by hand and need no database.
 */
#include "kinmulist_fixture.h"
#include "core/haita.h"
#include "review/kinmulist_report.h"
#include "storage/failing.h"
#include <QSqlQuery>
#include <QtTest>

using namespace KinmuListFixture;

// The timesheet list's data: who is listed, the totals, the order and the approvals, on both
// database kinds.
class TstKinmuList : public QObject
{
    Q_OBJECT

    TestDb::Handle m_h;
    // Records the messages of the running test. Several tests compare how many were shown, so
    // open() makes a new recorder and cleanup() drops it.
    std::unique_ptr<ScopedMessages> m_msg;

    // The login user decides the rights: 000002 sees all data and may approve, 000003 is limited
    // to his section, and 000001 has no right to update. False means there is no database for the
    // current row's kind, and the test returns.
    bool open(const QString &user = QStringLiteral("000002"))
    {
        m_h = KinmuFixture::open(TestDb::currentKind(), user);
        m_msg = std::make_unique<ScopedMessages>();
        return m_h.db != nullptr;
    }

private slots:
    void initTestCase() { TestDb::tempDir(); }
    void cleanup()
    {
        m_msg.reset();
        GobjCADO.reset();
        m_h = {};
        KinmuFixture::cleanup();
    }

    // The month listed closes on 2010/04/20, and that one day decides: an affiliation counts if it
    // starts on or before it and ends on or after it. The leave column is the month in which leave
    // starts, and the employee drops out as soon as the listed month reaches it, so "2010 4" hides
    // him in April and "2010 5" does not yet.
    void membership_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("leave");
        QTest::addColumn<QString>("office");
        QTest::addColumn<bool>("listed");
        // 471212 has the form of a month key, year 4712 and month 12. It lies after the months
        // listed here and so stands for no leave.
        const QString open = KinmuFixture::kOpen, from = QStringLiteral("2000/01/01"), none = QStringLiteral("471212");
        const QString j1 = QStringLiteral("J1");
        QTest::addRow("leave in the month/embedded") << from << open << "2010 4" << j1 << false;
        QTest::addRow("leave in the month/server") << from << open << "2010 4" << j1 << false;
        QTest::addRow("leave the next month/embedded") << from << open << "2010 5" << j1 << true;
        QTest::addRow("leave the next month/server") << from << open << "2010 5" << j1 << true;
        QTest::addRow("ending the day before the closing date/embedded") << from << "2010/04/19" << none << j1 << false;
        QTest::addRow("ending the day before the closing date/server") << from << "2010/04/19" << none << j1 << false;
        QTest::addRow("ending on the closing date/embedded") << from << "2010/04/20" << none << j1 << true;
        QTest::addRow("ending on the closing date/server") << from << "2010/04/20" << none << j1 << true;
        QTest::addRow("starting on the closing date/embedded") << "2010/04/20" << open << none << j1 << true;
        QTest::addRow("starting on the closing date/server") << "2010/04/20" << open << none << j1 << true;
        QTest::addRow("starting the day after/embedded") << "2010/04/21" << open << none << j1 << false;
        QTest::addRow("starting the day after/server") << "2010/04/21" << open << none << j1 << false;
        QTest::addRow("another office/embedded") << from << open << none << "J2" << false;
        QTest::addRow("another office/server") << from << open << none << "J2" << false;
    }
    void membership()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, leave);
        QFETCH(QString, office);
        QFETCH(bool, listed);
        if (!open())
            return;
        QVERIFY(employee(*GobjCADO, "000010", "高橋", "ﾀｶﾊｼ", start, end, leave, 20, office));
        const KinmuList l = unitList();
        QCOMPARE(numbers(l).contains("000010"), listed);
        // The control: 000001 is listed in each case, so a missing 000010 cannot come from a list
        // that failed to load.
        QVERIFY(numbers(l).contains("000001"));
    }

    // Month values and totals; an employee without a stored month is listed with zeros.
    void rowsAndTotals_data() { TestDb::addKinds(); }
    void rowsAndTotals()
    {
        if (!open())
            return;
        QVERIFY(storeMonth("000001", KinmuFixture::kMonth, 20,
                           {{"勤務時間合計", 9600}, {"通常勤務合計", 9000}, {"残業時間合計", 600}, {"普通残業合計", 500},
                            {"深休残業合計", 100}, {"有休日数", 2}, {"午前半有休日数", 1}, {"午後半有休日数", 3},
                            {"欠勤日数", 1}, {"休出日数", 2}, {"未入力日数", 10}, {"未承認日数", 31},
                            {"最終更新日時", "2010/04/15  09:30:05"}}));
        QVERIFY(storeMonth("000003", KinmuFixture::kMonth, 20,
                           {{"勤務時間合計", 480}, {"未入力日数", 2}, {"未承認日数", 0}, {"最終更新日時", "2010/04/01  18:00:00"}}));
        const KinmuList l = unitList();
        QCOMPARE(numbers(l), QStringList({"000001", "000002", "000003"}));
        QCOMPARE(l.MstrShainList, QStringList({"000001：山田　太郎", "000002：鈴木　花子", "000003：佐藤　一郎"}));
        const KinmuListEntry &a = l.MtypKinmuList.at(0), &b = l.MtypKinmuList.at(1);
        // The list keeps the change time without its year: "2010/04/15  09:30:05" becomes "04/15
        // 09:30:05". Sorting by change time works on this shortened text, see sort_data().
        QCOMPARE(a.最終更新日時, QStringLiteral("04/15  09:30:05"));
        QCOMPARE(a.month.勤務時間合計, 9600);
        QCOMPARE(a.month.深休残業合計, 100);
        QCOMPARE(int(a.month.午後半有休日数), 3);
        QCOMPARE(b.最終更新日時, QString());
        QVERIFY(!b.stored());
        QCOMPARE(b.month.勤務時間合計, 0);
        QCOMPARE(int(b.month.未承認日数), 0);
        // A count of 0 is not enough for approved(): 000002 has 0 because nothing is stored and is
        // not approved, while 000003 has a stored 0 and is. Without that difference each employee
        // without a month would show as 済.
        QVERIFY(!b.approved());
        QVERIFY(l.MtypKinmuList.at(2).approved());
        // Time worked is 9600 + 480 = 10080 minutes, days not entered 10 + 2 = 12, days unapproved
        // 31 + 0 = 31. The other nine sums come from 000001 alone; 000002, without a month, adds
        // nothing.
        const std::array<qint64, 12> expected{10080, 9000, 600, 500, 100, 2, 1, 3, 1, 2, 12, 31};
        QCOMPARE(l.MlngTotal, expected);
    }

    // A department with nobody in it is no error: the load still returns true and leaves no
    // entries, no names for the range choice and twelve zero totals.
    void emptyUnit_data() { TestDb::addKinds(); }
    void emptyUnit()
    {
        if (!open())
            return;
        KinmuList l;
        l.setMonth(KinmuFixture::kMonth);
        QVERIFY(l.MsubGetKinmuList("J1", "B2", ""));
        QVERIFY(l.MtypKinmuList.isEmpty());
        QVERIFY(l.MstrShainList.isEmpty());
        QCOMPARE(l.MlngTotal, (std::array<qint64, 12>{}));
    }

    // A user whose view scope is limited never sees anyone outside it: a wider unit asked for
    // gives his own unit of the login, also on a closing date where he has no affiliation.
    void viewScope_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("affiliationEnd");
        QTest::addColumn<QStringList>("listed");
        const QString open = KinmuFixture::kOpen;
        QTest::addRow("section scope, whole company asked/embedded") << "000003" << open << QStringList{"000001", "000002", "000003"};
        QTest::addRow("section scope, whole company asked/server") << "000003" << open << QStringList{"000001", "000002", "000003"};
        // An end on 2010/04/19 is one day short of the closing date, so 000003 drops out of his
        // own list. His two colleagues stay, because the section known from the login still limits
        // what he sees.
        QTest::addRow("section scope, no affiliation on the date/embedded")
            << "000003" << "2010/04/19" << QStringList{"000001", "000002"};
        QTest::addRow("section scope, no affiliation on the date/server")
            << "000003" << "2010/04/19" << QStringList{"000001", "000002"};
        QTest::addRow("all data/embedded") << "000002" << open << QStringList{"000001", "000002", "000003", "000010"};
        QTest::addRow("all data/server") << "000002" << open << QStringList{"000001", "000002", "000003", "000010"};
    }
    void viewScope()
    {
        QFETCH(QString, user);
        QFETCH(QString, affiliationEnd);
        QFETCH(QStringList, listed);
        if (!open(user))
            return;
        // 000010 belongs to office J2, outside the fixture's section, so he appears only if the
        // whole company was really listed.
        QVERIFY(employee(*GobjCADO, "000010", "高橋", "ﾀｶﾊｼ", "2000/01/01", KinmuFixture::kOpen, "471212", 20, "J2"));
        // Comes after open(), which has logged the user in already. The login therefore knows his
        // unit although the table no longer gives him one on the closing date.
        QVERIFY(GobjCADO->GfncblnExecute("update 所属履歴 set 履歴有効日 = ? where 社員番号 = ?",
                                         {CADO::dateParam(affiliationEnd), user}, false));
        KinmuList l;
        l.setMonth(KinmuFixture::kMonth);
        QVERIFY(l.MsubGetKinmuList("", "", ""));
        QStringList got = numbers(l);
        if (affiliationEnd != KinmuFixture::kOpen)
            got.removeAll(user); // his own row, ended, is not what the case is about
        QCOMPARE(got, listed);
    }

    // The exchange passes' order, from rows in load order.
    void sort_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QList<int>>("values"); // per row, by employee number; -1: no stored month
        QTest::addColumn<QStringList>("order");
        // Equal keys do not keep their load order. The first place is exchanged with the smaller
        // third one, which carries employee 1 to the end: 2, 2, 1 becomes employees 3, 2, 1, where
        // a stable sort would give 3, 1, 2.
        QTest::addRow("equal keys 2, 2, 1 ascending") << 3 << 0 << QList<int>{2, 2, 1} << QStringList{"3", "2", "1"};
        // Counts compare as numbers; as text "10" would come before "2".
        QTest::addRow("2 before 10") << 3 << 0 << QList<int>{10, 2} << QStringList{"2", "1"};
        QTest::addRow("10 before 2 descending") << 3 << 1 << QList<int>{2, 10} << QStringList{"2", "1"};
        // The -1 leaves the change time empty, and an empty text sorts before a filled one:
        // employee 2 first, then March, then May.
        QTest::addRow("no stored month first by change time") << 2 << 0 << QList<int>{5, -1, 3} << QStringList{"2", "3", "1"};
        QTest::addRow("change time descending") << 2 << 1 << QList<int>{5, -1, 3} << QStringList{"1", "3", "2"};
        // The compared text starts with the month and has no year, so "01/05" comes before "12/05"
        // whichever change was made later.
        QTest::addRow("a change in January before one in December") << 2 << 0 << QList<int>{12, 1} << QStringList{"2", "1"};
        QTest::addRow("number ascending is the load order") << 0 << 0 << QList<int>{3, 1, 2} << QStringList{"1", "2", "3"};
        QTest::addRow("absence descending") << 13 << 1 << QList<int>{1, 3, 2} << QStringList{"2", "3", "1"};
    }
    void sort()
    {
        QFETCH(int, key);
        QFETCH(int, direction);
        QFETCH(QList<int>, values);
        QFETCH(QStringList, order);
        KinmuList l;
        for (int i = 0; i < values.size(); ++i) {
            KinmuListEntry e;
            // The number is the place in load order plus one, so the expected order names the rows
            // by where they started.
            e.month.社員番号 = QString::number(i + 1);
            const int v = values.at(i);
            if (v >= 0) {
                // The month is padded to two digits because the text itself is sorted: 5 gives
                // "05/05  10:00:00", while a bare "5/05" would land after "12/05".
                e.最終更新日時 = QStringLiteral("%1/05  10:00:00").arg(v, 2, 10, QLatin1Char('0'));
                // The same value goes into both counts, so one list of values serves key 3, days
                // not entered, and key 13, absences.
                e.month.未入力日数 = qint16(v);
                e.month.欠勤日数 = qint16(v);
            }
            l.MtypKinmuList << e;
        }
        l.sortKey = key;
        l.sortDirection = direction;
        l.MsubSortJikanNissuu();
        QCOMPARE(numbers(l), order);
    }

    // The comparator the passes are defined by.
    void sortCheck()
    {
        KinmuList l;
        for (int v : {2, 10}) {
            KinmuListEntry e;
            e.month.未入力日数 = qint16(v);
            e.month.社員番号 = QString::number(v);
            l.MtypKinmuList << e;
        }
        // True means that the two places have to change places. With 2 before 10, ascending by
        // days not entered asks for no exchange and descending does.
        QVERIFY(!l.MfncblnSortCheck(0, 1, 3, 0));
        QVERIFY(l.MfncblnSortCheck(0, 1, 3, 1));
        QVERIFY(l.MfncblnSortCheck(0, 1, 0, 0)); // "2" after "10" as text
        // An entry compared with itself: equal values ask for no exchange.
        QVERIFY(!l.MfncblnSortCheck(0, 0, 3, 0));
    }

    // 済 approves every day row, sets the count 0 in the month and the work sheet, and a second
    // 済 writes nothing.
    void approve_data() { TestDb::addKinds(); }
    void approve()
    {
        if (!open())
            return;
        QVERIFY(storeMonth("000001", KinmuFixture::kMonth, 20, {{"最終更新日時", "2010/04/01  08:00:00"}}));
        // The work sheet's count starts at 99, a number no approval here writes, so a later 0 can
        // only come from the approval and an unchanged 99 shows that nothing reached it.
        QVERIFY(sagyoRow(*GobjCADO, "000001"));
        KinmuList l = unitList();
        QCOMPARE(mishonin("000001"), 31);
        // The clock is fixed because the change time is compared to the second. It moves on a day
        // before the second 済, so that a further write would show in the stamp.
        Clock::setFixed(QDateTime(QDate(2010, 4, 16), QTime(10, 11, 12)));
        QCOMPARE(l.cmbShonin_Click(0, 1).outcome, KinmuList::Outcome::Written);
        QCOMPARE(daysFlagged("000001", 1), 31);
        QCOMPARE(daysFlagged("000001", 0), 0);
        QCOMPARE(mishonin("000001"), 0);
        QCOMPARE(sagyoMishonin("000001"), 0);
        QCOMPARE(stamp("000001"), QStringLiteral("2010/04/16  10:11:12"));
        // The entry in memory takes the new time at once, without loading the list again.
        QCOMPARE(l.MtypKinmuList.at(0).最終更新日時, QStringLiteral("04/16  10:11:12"));
        QVERIFY(l.MtypKinmuList.at(0).approved());
        QCOMPARE(l.MlngTotal[KinmuList::Mishonin], 0);
        // Already approved: nothing is written, the change time stays.
        Clock::setFixed(QDateTime(QDate(2010, 4, 17), QTime(9, 0)));
        QCOMPARE(l.cmbShonin_Click(0, 1).outcome, KinmuList::Outcome::Unchanged);
        QCOMPARE(stamp("000001"), QStringLiteral("2010/04/16  10:11:12"));
        QVERIFY(m_msg->rec.shown.empty());
        // The approval's exclusive-use row is given up again.
        QCOMPARE(count(*GobjCADO, "select count(*) from 排他制御"), 0);
    }

    // 未 sets the count to the days of the employee's period.
    void unapprove_data()
    {
        QTest::addColumn<int>("shimebi");
        QTest::addColumn<QString>("month");
        QTest::addColumn<int>("days");
        QTest::addRow("month end in April/embedded") << 31 << "2010 4" << 30;
        QTest::addRow("month end in April/server") << 31 << "2010 4" << 30;
        // The period for March runs from February 21 to March 20: 8 + 20 = 28 days, and 9 + 20 =
        // 29 in a leap year. Closing day 31 means the end of the month, so April above has its 30
        // days.
        QTest::addRow("closing day 20 for March/embedded") << 20 << "2010 3" << 28;
        QTest::addRow("closing day 20 for March/server") << 20 << "2010 3" << 28;
        QTest::addRow("closing day 20 for March of a leap year/embedded") << 20 << "2012 3" << 29;
        QTest::addRow("closing day 20 for March of a leap year/server") << 20 << "2012 3" << 29;
    }
    void unapprove()
    {
        QFETCH(int, shimebi);
        QFETCH(QString, month);
        QFETCH(int, days);
        if (!open())
            return;
        QVERIFY(employee(*GobjCADO, "000010", "高橋", "ﾀｶﾊｼ", "2000/01/01", KinmuFixture::kOpen, "471212", shimebi));
        QVERIFY(storeMonth("000010", month, shimebi));
        // storeMonth() leaves a month unapproved, so the approved state is made here by hand,
        // flags and count together, before the list is read. No condition is needed, as this is
        // the only month stored.
        QVERIFY(GobjCADO->GfncblnExecute("update 勤務表日別 set 承認未承認フラグ = 1", false));
        QVERIFY(GobjCADO->GfncblnExecute("update 勤務表月度別 set 未承認日数 = 0", false));
        QVERIFY(sagyoRow(*GobjCADO, "000010", month));
        KinmuList l = unitList(month);
        // The place in the list is looked up by number, because the fixture's own employees are
        // listed as well.
        const int row = int(numbers(l).indexOf("000010"));
        QVERIFY(l.MtypKinmuList.at(row).approved());
        QCOMPARE(l.cmbShonin_Click(row, 0).outcome, KinmuList::Outcome::Written);
        QCOMPARE(mishonin("000010", month), days);
        QCOMPARE(sagyoMishonin("000010", month), days);
        QCOMPARE(daysFlagged("000010", 0, month), days);
        QCOMPARE(int(l.MtypKinmuList.at(row).month.未承認日数), days);
        QCOMPARE(l.MlngTotal[KinmuList::Mishonin], days);
        // Unapproved already: nothing is written.
        QCOMPARE(l.cmbShonin_Click(row, 0).outcome, KinmuList::Outcome::Unchanged);
    }

    // 済 on an employee without a stored month makes his month and approves it; 未 on him makes
    // nothing.
    void approveWithoutMonth_data() { TestDb::addKinds(); }
    void approveWithoutMonth()
    {
        if (!open())
            return;
        QVERIFY(sagyoRow(*GobjCADO, "000003"));
        KinmuList l = unitList();
        l.sortKey = 2; // by change time: the created month moves to the end
        l.MsubSortJikanNissuu();
        QCOMPARE(numbers(l), QStringList({"000001", "000002", "000003"}));
        // Row 2 is 000003. Taking back an approval that does not exist must not create a month
        // just to mark it unapproved.
        QCOMPARE(l.cmbShonin_Click(2, 0).outcome, KinmuList::Outcome::Unchanged);
        QCOMPARE(count(*GobjCADO, "select count(*) from 勤務表月度別"), 0);
        Clock::setFixed(QDateTime(QDate(2010, 4, 16), QTime(8, 0, 1)));
        QCOMPARE(l.cmbShonin_Click(0, 1).outcome, KinmuList::Outcome::Written);
        QCOMPARE(count(*GobjCADO, "select count(*) from 勤務表月度別"), 1);
        QCOMPARE(daysFlagged("000001", 1), 31);
        QCOMPARE(mishonin("000001"), 0);
        // The created month comes with its weeks: 31 days from 2010/03/21 are four full weeks and
        // three days, which makes five rows.
        QCOMPARE(count(*GobjCADO, "select count(*) from 勤務表週別 where 社員番号 = '000001'"), 5);
        // The approval sorts the list again. 000001 is now the only one with a change time and
        // empty ones come first, so his row moves from 0 to 2; an index kept from before the call
        // points to someone else.
        QCOMPARE(numbers(l), QStringList({"000002", "000003", "000001"}));
        QVERIFY(l.MtypKinmuList.at(2).approved());
        QCOMPARE(l.MtypKinmuList.at(2).最終更新日時, QStringLiteral("04/16  08:00:01"));
        // The same employee again, now elsewhere in the order; the others by range.
        l.cmdIkkatuSet_Click("000001", "000003", 1);
        // The bulk range goes by employee number and not by place: in the present order 000001
        // stands behind 000003, and 000003 is reached all the same.
        QCOMPARE(mishonin("000003"), 0);
        QCOMPARE(sagyoMishonin("000003"), 0);
        QCOMPARE(count(*GobjCADO, "select count(*) from 勤務表月度別"), 3);
        for (const KinmuListEntry &e : l.MtypKinmuList)
            QVERIFY(e.approved());
    }

    // A failed month row undoes the day rows and the work sheet; the list stays as it was.
    void failedMonthRow_data() { TestDb::addKinds(); }
    void failedMonthRow()
    {
        if (!open())
            return;
        QVERIFY(storeMonth("000001", KinmuFixture::kMonth, 20, {{"最終更新日時", "2010/04/01  08:00:00"}}));
        QVERIFY(sagyoRow(*GobjCADO, "000001"));
        KinmuList l = unitList();
        // Just the month table refuses updates; day rows and work sheet could still be written.
        // Flags left at 0 and a count still at 99 therefore show that the approval is one
        // transaction over all three.
        QVERIFY(Failing::refuse(*m_h.db, "勤務表月度別", "update"));
        QCOMPARE(l.cmbShonin_Click(0, 1).outcome, KinmuList::Outcome::Failed);
        QCOMPARE(daysFlagged("000001", 0), 31);
        QCOMPARE(mishonin("000001"), 31);
        QCOMPARE(sagyoMishonin("000001"), 99);
        QCOMPARE(int(l.MtypKinmuList.at(0).month.未承認日数), 31);
        QCOMPARE(l.MtypKinmuList.at(0).最終更新日時, QStringLiteral("04/01  08:00:00"));
        QCOMPARE(l.MlngTotal[KinmuList::Mishonin], 31);
        QCOMPARE(m_msg->rec.lastTitle(), QStringLiteral("格納失敗"));
        // The exclusive-use row has to go on the failing path too; left behind, it would keep
        // other users out of the month.
        QCOMPARE(count(*GobjCADO, "select count(*) from 排他制御"), 0);
        QVERIFY(Failing::allow(*m_h.db, "勤務表月度別"));
    }

    // A month open elsewhere is refused; after the approval the other user can take it.
    void heldElsewhere_data() { TestDb::addKinds(); }
    void heldElsewhere()
    {
        if (!open())
            return;
        // 000002 gets no month here, so the bulk run below has to create one for him as well as
        // update that of 000003.
        for (const char *b : {"000001", "000003"})
            QVERIFY(storeMonth(b, KinmuFixture::kMonth, 20));
        std::unique_ptr<CADO> other = TestDb::openAgain(m_h);
        const Haita::Holder sato{"01", "000003", "佐藤　一郎"};
        // An empty answer from take() means that the month is now held by the caller.
        QCOMPARE(Haita::take(*other, sato, "勤務表", "000001" + KinmuFixture::kMonth), QString());
        KinmuList l = unitList();
        const KinmuList::Result r = l.cmbShonin_Click(0, 1);
        // The single approval shows no message itself. It returns the holder and leaves the text
        // to the caller, which is why just one message is counted after the bulk run below.
        QCOMPARE(r.outcome, KinmuList::Outcome::Held);
        QCOMPARE(KinmuList::heldText(r.holder), QStringLiteral("「000003：佐藤　一郎」が使用中のため、更新できません。"));
        QCOMPARE(mishonin("000001"), 31);
        // In bulk: one message naming the employee, the others approved.
        l.cmdIkkatuSet_Click("000001", "000003", 1);
        QCOMPARE(int(m_msg->rec.shown.size()), 1);
        QCOMPARE(m_msg->rec.lastTitle(), QStringLiteral("更新不可"));
        QCOMPARE(m_msg->rec.lastText(),
                 QStringLiteral("勤務データ 000001：山田　太郎 は「000003：佐藤　一郎」が使用中のため、更新できません。"));
        QCOMPARE(mishonin("000001"), 31);
        QCOMPARE(mishonin("000003"), 0);
        QCOMPARE(mishonin("000002"), 0);
        // The approver keeps no row: the other user can take the month he approved.
        Haita::release(*other, sato, "勤務表");
        QCOMPARE(Haita::take(*other, sato, "勤務表", "000002" + KinmuFixture::kMonth), QString());
        QCOMPARE(count(*GobjCADO, "select count(*) from 排他制御 where 使用社員番号 = '000002'"), 0);
    }

    // One month refused in the middle of a bulk run is undone alone, with its one message; the
    // months before and after it are approved whole.
    void refusedMonthInBulk_data() { TestDb::addKinds(); }
    void refusedMonthInBulk()
    {
        if (!open())
            return;
        for (const char *b : {"000001", "000002", "000003"})
            QVERIFY(storeMonth(b, KinmuFixture::kMonth, 20));
        CADO &db = *m_h.db;
        // SQLite raises the error in the trigger body, PostgreSQL needs a function for it. Both
        // triggers are limited to 000002, the middle one of the three, so there is a month to
        // approve on either side of the refusal.
        if (db.isEmbedded())
            QVERIFY(db.GfncblnExecute("create trigger 書込不可 before update on 勤務表月度別 when old.社員番号 = '000002'"
                                      " begin select raise(abort, 'refused'); end",
                                      false));
        else
            QVERIFY(db.GfncblnExecute("create or replace function 書込不可() returns trigger as $$"
                                      " begin raise exception 'refused'; end $$ language plpgsql",
                                      false)
                    && db.GfncblnExecute("create trigger 書込不可 before update on 勤務表月度別 for each row"
                                         " when (old.社員番号 = '000002') execute function 書込不可()",
                                         false));
        KinmuList l = unitList();
        l.cmdIkkatuSet_Click("000001", "000003", 1);
        QCOMPARE(m_msg->rec.lastTitle(), QStringLiteral("格納失敗"));
        QCOMPARE(m_msg->rec.lastText(), QStringLiteral("勤務データの格納に失敗しました。変更は無効になります。"));
        QCOMPARE(mishonin("000001"), 0);
        QCOMPARE(daysFlagged("000001", 1), 31);
        QCOMPARE(mishonin("000002"), 31);
        QCOMPARE(daysFlagged("000002", 0), 31);
        QCOMPARE(mishonin("000003"), 0);
        QCOMPARE(daysFlagged("000003", 1), 31);
        QCOMPARE(numbers(l), QStringList({"000001", "000002", "000003"}));
        QVERIFY(l.MtypKinmuList.at(0).approved());
        QVERIFY(!l.MtypKinmuList.at(1).approved());
        QVERIFY(l.MtypKinmuList.at(2).approved());
        // What is left in the total is the 31 days of 000002; the two approved months count 0.
        QCOMPARE(l.MlngTotal[KinmuList::Mishonin], 31);
        QCOMPARE(count(*GobjCADO, "select count(*) from 排他制御"), 0);
    }

    // The server goes away during a bulk run over months never stored: the run ends with one
    // message naming the months set before it, and those are the months the database holds, each
    // whole and approved. The next statement connects again.
    void lostServerEndsTheBulkRun()
    {
        // A server for this test alone, because it is stopped in the middle of the run.
        TestDb::OwnServer server;
        if (!server.start())
            return;
        Clock::setFixed(QDateTime(QDate(2010, 4, 15), QTime(9, 30)));
        auto db = std::make_unique<CADO>();
        db->GstrDB = server.dataLink();
        db->GfncblnConnection(true);
        QVERIFY(db->GfncblnConnection());
        QVERIFY(Schema::create(*db));
        KinmuFixture::insert(*db);
        QVERIFY(thousand(*db, 200, false));
        // Puts everybody into one section, valid over the whole period and without leave, so that
        // the list holds the fixture's 3 and the 200 added employees.
        QVERIFY(db->GfncblnExecute("update 所属履歴 set 事業所コード = 'J1', 部門コード = 'B1', 部課コード = 'K1',"
                                   " 履歴開始日 = ?, 履歴有効日 = ?, 休職開始年月度 = '471212'",
                                   {CADO::dateParam("2000/01/01"), CADO::dateParam(KinmuFixture::kOpen)}, false));
        KinmuFixture::login(std::move(db), "000002");
        m_msg = std::make_unique<ScopedMessages>();
        KinmuList l = unitList();
        QCOMPARE(l.MtypKinmuList.size(), 203);
        // Gone after the run's first steps, before its last.
        int steps = 0;
        // Called from inside the bulk run. The third call stops the server, when some months are
        // already committed. A failing QVERIFY in here leaves only the lambda, and the run goes
        // on.
        l.onBulkStep = [&] {
            if (++steps == 3)
                QVERIFY(server.stop());
        };
        l.cmdIkkatuSet_Click(l.MtypKinmuList.first().shainBng(), l.MtypKinmuList.last().shainBng(), 1);
        QCOMPARE(m_msg->rec.shown.size(), size_t(1));
        const QString text = m_msg->rec.lastText();
        QVERIFY2(text.startsWith(QStringLiteral("データベースとの接続が切れたため、一括設定を中止しました。")), qPrintable(text));
        QVERIFY(server.start());
        const int months = count(*GobjCADO, "select count(*) from 勤務表月度別");
        // How many months are committed by then depends on how the run divides its work, so the
        // test asks for some but not all and then holds the message, the tables and the list
        // against this number.
        QVERIFY2(months > 0 && months < 203, qPrintable(QString::number(months)));
        // The blank before the number belongs to the match: without it "8 件" would also be found
        // in "18 件".
        QVERIFY2(text.contains(QStringLiteral(" %1 件").arg(months)), qPrintable(text));
        QCOMPARE(count(*GobjCADO, "select count(*) from 勤務表月度別 where 未承認日数 = 0"), months);
        // Day rows for just as many employees as there are months, and none of them unapproved: no
        // month was left half written when the connection broke.
        QCOMPARE(count(*GobjCADO, "select count(distinct 社員番号) from 勤務表日別"), months);
        QCOMPARE(count(*GobjCADO, "select count(*) from 勤務表日別 where 承認未承認フラグ = 0"), 0);
        int approved = 0;
        for (const KinmuListEntry &e : std::as_const(l.MtypKinmuList))
            approved += e.approved() ? 1 : 0;
        QCOMPARE(approved, months);
        // Let go here and not in cleanup(), because the server is a local object and ends with
        // this method, before cleanup() runs.
        GobjCADO.reset();
    }

    // Another user keeps the embedded file locked for writing past the wait during a bulk run:
    // the run ends at the transaction it could not begin, with one message naming the months set
    // before it, and those are the months the database holds, each approved.
    void busyFileEndsTheBulkRun()
    {
        m_h = KinmuFixture::open(TestDb::Embedded, QStringLiteral("000002"));
        if (!m_h.db)
            return;
        m_msg = std::make_unique<ScopedMessages>();
        CADO &db = *m_h.db;
        QVERIFY(thousand(db, 40, false));
        QVERIFY(db.GfncblnExecute("update 所属履歴 set 事業所コード = 'J1', 部門コード = 'B1', 部課コード = 'K1',"
                                  " 履歴開始日 = ?, 履歴有効日 = ?, 休職開始年月度 = '471212'",
                                  {CADO::dateParam("2000/01/01"), CADO::dateParam(KinmuFixture::kOpen)}, false));
        KinmuList l = unitList();
        QCOMPARE(l.MtypKinmuList.size(), 43);
        // SQLite waits this many milliseconds for a lock before it gives up. The short wait on the
        // list's connection lets the run meet the lock quickly.
        QVERIFY(QSqlQuery(GobjCADO->database()).exec(QStringLiteral("pragma busy_timeout = 50")));
        // Locked after the run's first step, until its end.
        l.onBulkStep = [&] {
            if (!db.inTransaction())
                QVERIFY(db.GfncblnBeginTrans());
        };
        l.cmdIkkatuSet_Click(l.MtypKinmuList.first().shainBng(), l.MtypKinmuList.last().shainBng(), 1);
        // Gives up the lock. Nothing was written in this transaction, so the rollback takes
        // nothing away from the months counted below.
        db.GsubRollbackTrans();
        QCOMPARE(m_msg->rec.shown.size(), size_t(1));
        const QString text = m_msg->rec.lastText();
        QVERIFY2(text.contains(QStringLiteral("一括設定を中止しました。")), qPrintable(text));
        const int months = count(db, "select count(*) from 勤務表月度別");
        QVERIFY2(months > 0 && months < 43, qPrintable(QString::number(months)));
        QVERIFY2(text.contains(QStringLiteral(" %1 件").arg(months)), qPrintable(text));
        QCOMPARE(count(db, "select count(*) from 勤務表月度別 where 未承認日数 = 0"), months);
        int approved = 0;
        for (const KinmuListEntry &e : std::as_const(l.MtypKinmuList))
            approved += e.approved() ? 1 : 0;
        QCOMPARE(approved, months);
    }

    // The month deleted by another user after the list was read: 済 marks nothing and says so,
    // and the work sheet's count and the list stay as they were.
    void goneMonthIsNotWritten_data() { TestDb::addKinds(); }
    void goneMonthIsNotWritten()
    {
        if (!open())
            return;
        QVERIFY(storeMonth("000001", KinmuFixture::kMonth, 20));
        QVERIFY(sagyoRow(*GobjCADO, "000001"));
        KinmuList l = unitList();
        // The list was read before this and still takes the month for stored. The approval must
        // therefore find its rows missing and stop, and not create the month anew as it does in
        // approveWithoutMonth().
        for (const char *t : {"勤務表日別", "勤務表週別", "勤務表月度別"})
            QVERIFY(m_h.db->GfncblnExecute(QStringLiteral("delete from %1 where 社員番号 = '000001'").arg(QString::fromUtf8(t)),
                                           false));
        QCOMPARE(l.cmbShonin_Click(0, 1).outcome, KinmuList::Outcome::Failed);
        QCOMPARE(int(m_msg->rec.shown.size()), 1);
        QCOMPARE(m_msg->rec.lastTitle(), QStringLiteral("更新不可"));
        QCOMPARE(m_msg->rec.lastText(), QStringLiteral("勤務データ 000001：山田　太郎 は他のユーザーによって削除されています。"));
        QCOMPARE(sagyoMishonin("000001"), 99);
        QVERIFY(!l.MtypKinmuList.at(0).approved());
        QCOMPARE(l.MlngTotal[KinmuList::Mishonin], 31);
        QCOMPARE(count(*GobjCADO, "select count(*) from 排他制御"), 0);
    }

    // The spreadsheet's source: the rows in the list's order, numbered from 1, "未" and nothing
    // else for an employee without a month, the totals line.
    void reportSource_data() { TestDb::addKinds(); }
    void reportSource()
    {
        if (!open())
            return;
        QVERIFY(storeMonth("000001", KinmuFixture::kMonth, 20,
                           {{"欠勤日数", 1}, {"勤務時間合計", 9630}, {"未入力日数", 0}, {"未承認日数", 0}, {"最終更新日時", "2010/04/15  09:30:05"}}));
        QVERIFY(storeMonth("000003", KinmuFixture::kMonth, 20, {{"欠勤日数", 2}, {"未入力日数", 1234}}));
        // Absences of 2, 1 and none, sorted descending, give 000003, 000001, 000002; the numbering
        // from 1 follows this order and not the employee numbers.
        KinmuList l = unitList();
        l.sortKey = 13;
        l.sortDirection = 1;
        l.MsubSortJikanNissuu();
        const KinmuListReport r = kinmuListReport(l, {"J1：東京", "B1：営業", ""}, "欠勤日数", "降順");
        QCOMPARE(r.LstrNenegetudo, QStringLiteral("2010年 4月度"));
        QCOMPARE(r.LstrTitle, QStringLiteral("2010年 4月度　勤務表一覧"));
        QCOMPARE(r.LvntShozoku, QStringList({"J1：東京", "B1：営業", ""}));
        QCOMPARE(r.LstrSort, QStringLiteral("欠勤日数"));
        QCOMPARE(r.LstrSortUpDown, QStringLiteral("降順"));
        QCOMPARE(r.LvntKinmu.size(), 3);
        QStringList first;
        for (const QVariantList &row : r.LvntKinmu) {
            QCOMPARE(row.size(), 16);
            first << row.at(0).toString() + u' ' + row.at(1).toString() + u' ' + row.at(2).toString();
        }
        QCOMPARE(first, QStringList({"1 000003：佐藤　一郎 未", "2 000001：山田　太郎 済", "3 000002：鈴木　花子 未"}));
        const QVariantList &yamada = r.LvntKinmu.at(1);
        QCOMPARE(yamada.at(3).toString(), QStringLiteral("04/15  09:30:05"));
        QCOMPARE(yamada.at(5).toString(), QStringLiteral("0"));
        // Times are stored in minutes and shown in hours with one decimal: 9630 / 60 = 160.5.
        QCOMPARE(yamada.at(6).toString(), QStringLiteral("160.5"));
        QCOMPARE(yamada.at(7).toString(), QStringLiteral("0.0"));
        QCOMPARE(yamada.at(14).toString(), QStringLiteral("1"));
        QCOMPARE(r.LvntKinmu.at(0).at(4).toString(), QStringLiteral("1234"));
        // From the change time on the cells are null and not zero, so that an employee without a
        // month differs from one whose stored values are 0.
        for (int c = 3; c < 16; ++c)
            QVERIFY2(r.LvntKinmu.at(2).at(c).isNull(), qPrintable(QString::number(c)));
        // The label and twelve sums. A sum stands three places before its column in the rows: days
        // not entered 4 and 1, time worked 6 and 3, absences 14 and 11. Sums are grouped by
        // thousands, "1,234", while the row above has "1234".
        QCOMPARE(r.LvntTotal.size(), 13);
        QCOMPARE(r.LvntTotal.at(0).toString(), QStringLiteral("合　計"));
        QCOMPARE(r.LvntTotal.at(1).toString(), QStringLiteral("1,234"));
        QCOMPARE(r.LvntTotal.at(2).toString(), QStringLiteral("31"));
        QCOMPARE(r.LvntTotal.at(3).toString(), QStringLiteral("160.5"));
        QCOMPARE(r.LvntTotal.at(11).toString(), QStringLiteral("3"));
    }

    // A range whose first number is above its last covers nobody. It is not turned round, so no
    // month is created.
    void rangeBackwards_data() { TestDb::addKinds(); }
    void rangeBackwards()
    {
        if (!open())
            return;
        KinmuList l = unitList();
        l.cmdIkkatuSet_Click("000003", "000001", 1);
        QCOMPARE(count(*GobjCADO, "select count(*) from 勤務表月度別"), 0);
    }

    // Without update right over the unit nothing is approved.
    void noRight_data() { TestDb::addKinds(); }
    void noRight()
    {
        if (!open("000001"))
            return;
        QVERIFY(storeMonth("000001", KinmuFixture::kMonth, 20));
        KinmuList l = unitList();
        QVERIFY(!l.mayApprove());
        // A missing right gives the same outcome as a month that is already in the wanted state;
        // the two can be told apart only through mayApprove().
        QCOMPARE(l.cmbShonin_Click(0, 1).outcome, KinmuList::Outcome::Unchanged);
        QCOMPARE(mishonin("000001"), 31);
    }
};

// No widget is made here, so a QCoreApplication is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TstKinmuList)
#include "tst_kinmulist.moc"
