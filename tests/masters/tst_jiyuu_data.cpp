/*
 * Checks the rules for reasons and their details, and what saving, renaming and deleting them does
 * to the tables and to the timesheet month in memory. A test opens a database through the fixture,
 * seeds days or details where it needs them, calls a JiyuuData function and compares the rows read
 * back as text joined with bars. Tests that run on both database kinds take theirs from
 * TestDb::currentKind(); the others use the embedded one. init() and cleanup() enclose each data
 * row and set up and release the state the tests share.
 */
#include "jiyuu_fixture.h"
#include "rules/db/jiyuu_data.h"
#include "rules/db/kinmu_loaders.h"
#include "rules/kinmu_session.h"
#include "rules/kinmu_tables.h"
#include <QtTest>

using namespace JiyuuFixture;
using JiyuuData::Failure;

namespace {

// Adds each case once per database kind. The fold streams the values from left to right, so they
// must match the declared columns in number, order and type. The kind is no column; it shows in
// the tag only, and open() asks TestDb::currentKind() for it.
template <class... V> void both(const char *name, V... values)
{
    ((QTest::addRow("%s/embedded", name) << ... << values));
    ((QTest::addRow("%s/server", name) << ... << values));
}

QString fullWidth(int n) { return QString(n, QChar(0x3042)); } // あ: two bytes each

} // namespace

class TstJiyuuData : public QObject
{
    Q_OBJECT
    TestDb::Handle m_h;
    std::unique_ptr<ScopedMessages> m_msg;

    bool open() { return JiyuuFixture::open(TestDb::currentKind(), m_h); }

private slots:
    void initTestCase() { TestDb::tempDir(); }
    void init() { m_msg = std::make_unique<ScopedMessages>(); }
    // The connection is let go before m_h, the handle filled when it was opened, and the recorder
    // stays until the session is cleared. The document and GtypJiyuu are global and could
    // otherwise carry data into the next row.
    void cleanup()
    {
        kinmuHyoDocument().clear();
        GtypJiyuu.clear();
        GobjCADO.reset();
        clearSession();
        m_msg.reset();
        m_h = {};
    }

    // The reason check: each rule with its message and the field it points at.
    void reasonCheck_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("ryaku");
        QTest::addColumn<QString>("message"); // empty: accepted
        QTest::addColumn<QString>("title");
        const QString work = QStringLiteral("平日事由コードは「001～099」を入力して下さい。");
        const QString leave = QStringLiteral("平日休暇コードは「101～199」を入力して下さい。");
        const QString holiday = QStringLiteral("休日事由コードの下２桁は「00」にして下さい。");
        const QString bad = QStringLiteral("事由コード不正");
        // The rows stand on both sides of each limit: for work 000 and 100 fail while 001 and 099
        // pass, for leave 100 and 200 fail while 101 and 199 pass.
        QTest::addRow("work 000") << 0 << "000" << "a" << "a" << work << bad;
        QTest::addRow("work 100") << 0 << "100" << "a" << "a" << work << bad;
        QTest::addRow("work 001") << 0 << "001" << "新1" << "新1" << "" << "";
        QTest::addRow("work 099") << 0 << "099" << "新1" << "新1" << "" << "";
        QTest::addRow("leave 100") << 1 << "100" << "a" << "a" << leave << bad;
        QTest::addRow("leave 200") << 1 << "200" << "a" << "a" << leave << bad;
        QTest::addRow("leave 101") << 1 << "101" << "新1" << "新1" << "" << "";
        QTest::addRow("leave 199") << 1 << "199" << "新1" << "新1" << "" << "";
        QTest::addRow("holiday 500") << 2 << "500" << "新1" << "新1" << "" << "";
        // Two separate rules: 510 is high enough but does not end in 00, while 100 in the next row
        // ends in 00 but is below 200.
        QTest::addRow("holiday 510") << 2 << "510" << "a" << "a" << holiday << bad;
        QTest::addRow("holiday 100") << 2 << "100" << "a" << "a" << QStringLiteral("休日事由コードは「200」以上を入力して下さい。") << bad;
        QTest::addRow("no code") << 0 << "" << "a" << "a" << QStringLiteral("事由コードが未入力です。") << QStringLiteral("事由コード未入力");
        QTest::addRow("two digits") << 0 << "01" << "a" << "a" << QStringLiteral("事由コードは３桁を入力して下さい。") << bad;
        QTest::addRow("no name") << 0 << "003" << "" << "a" << QStringLiteral("事由名称が未入力です。") << QStringLiteral("事由名称未入力");
        QTest::addRow("name 40 bytes") << 0 << "003" << fullWidth(20) << "a" << "" << "";
        QTest::addRow("name 41 bytes") << 0 << "003" << fullWidth(20) + "x" << "a"
                                       << QStringLiteral("事由名称が40バイトを超えています。") << QStringLiteral("事由名称不正");
        QTest::addRow("no short name") << 0 << "003" << "a" << "" << QStringLiteral("事由略称が未入力です。") << QStringLiteral("事由略称未入力");
        QTest::addRow("short name 41 bytes") << 0 << "003" << "a" << fullWidth(20) + "x"
                                             << QStringLiteral("事由略称が40バイトを超えています。") << QStringLiteral("事由略称不正");
        // Two things are wrong: code 100 is out of range for kind 0, and the name has 42 bytes.
        // The length message has to win.
        QTest::addRow("byte rule before the kind rule") << 0 << "100" << fullWidth(21) << "a"
                                                        << QStringLiteral("事由名称が40バイトを超えています。") << QStringLiteral("事由名称不正");
        // Code 003 is valid, so the check gets as far as the duplicates. In the next row the name
        // is free and the short name clashes with 101, a reason of another kind.
        QTest::addRow("name of 002") << 0 << "003" << "早退" << "x" << QStringLiteral("事由名称は既に使用されています。") << QStringLiteral("事由名称重複");
        QTest::addRow("short name of 101") << 0 << "003" << "x" << "有休" << QStringLiteral("事由略称は既に使用されています。") << QStringLiteral("事由略称重複");
    }
    void reasonCheck()
    {
        QFETCH(int, kind);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, ryaku);
        QFETCH(QString, message);
        QFETCH(QString, title);
        if (!JiyuuFixture::open(TestDb::Embedded, m_h))
            return;
        // The first field, the 事由区分, is left empty. The empty last argument means that there is no
        // former code, so the reason is checked as a new one.
        const Failure f = JiyuuData::checkReason(*GobjCADO, "01", kind, {{}, code, name, ryaku}, {});
        QCOMPARE(f.message, message);
        QCOMPARE(f.title, title);
    }

    // Names are unique in the company only, and a reason keeps its own names through a code change.
    void reasonNamesOfOthers()
    {
        if (!JiyuuFixture::open(TestDb::Embedded, m_h))
            return;
        exec(*GobjCADO, QStringLiteral("insert into 事由一覧 values ('02', '0', '050', '他社名', '他社', -1)"));
        QVERIFY(!JiyuuData::checkReason(*GobjCADO, "01", 0, {{}, "003", "他社名", "他社"}, {}).failed());
        // The last argument is the former code. The stored row is still 002 while the new code is
        // 009, so the former code is what keeps 早退 from clashing with itself.
        QVERIFY(!JiyuuData::checkReason(*GobjCADO, "01", 0, {{}, "009", "早退", "早退"}, "002").failed());
    }

    void detailCheck_data()
    {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        const QString first = QStringLiteral("事由詳細コードの１桁目は事由コードと同じにして下さい。");
        QTest::addRow("301 under 200") << "200" << "301" << "新" << first;
        QTest::addRow("203 under 200") << "200" << "203" << "新" << "";
        // This row and the next share the bad code 20: with a name its length is reported, without
        // one the missing name comes first.
        QTest::addRow("two digits after the names") << "200" << "20" << "新" << QStringLiteral("事由詳細コードは３桁を入力して下さい。");
        QTest::addRow("names first") << "200" << "20" << "" << QStringLiteral("事由詳細名称が未入力です。");
        // 特別所定 belongs to detail 501 of reason 500, so names must be unique across reasons and not
        // just within 200.
        QTest::addRow("name of another reason's detail") << "200" << "203" << "特別所定" << QStringLiteral("事由詳細名称は既に使用されています。");
        QTest::addRow("name 41 bytes") << "200" << "203" << fullWidth(20) + "x" << QStringLiteral("事由詳細名称が40バイトを超えています。");
    }
    void detailCheck()
    {
        QFETCH(QString, reason);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, message);
        if (!JiyuuFixture::open(TestDb::Embedded, m_h))
            return;
        JiyuuData::Detail d;
        d.reason = reason;
        d.code = code;
        d.name = name;
        // Gives the detail a short name of its own, such as 略203, so that the short-name rules do
        // not answer in place of the rule under test.
        d.ryaku = name.isEmpty() ? QString() : QStringLiteral("略") + code;
        QCOMPARE(JiyuuData::checkDetail(*GobjCADO, "01", d, {}).message, message);
    }

    // A failed duplicate count refuses the save.
    void failedCountRefuses()
    {
        if (!JiyuuFixture::open(TestDb::Embedded, m_h))
            return;
        // Without the table the duplicate count cannot be had. Taking that for 0 would let the
        // save go on.
        exec(*GobjCADO, QStringLiteral("drop table 事由一覧"));
        const Failure f = JiyuuData::checkReason(*GobjCADO, "01", 0, {{}, "003", "新", "新"}, {});
        QVERIFY(f.failed());
        QCOMPARE(f.field, QStringLiteral("txtJiyuuName"));
    }

    void insertReason()
    {
        if (!JiyuuFixture::open(TestDb::Embedded, m_h))
            return;
        QVERIFY(JiyuuData::insertReason(*GobjCADO, "01", {{}, "600", "新休日", "新休"}));
        // 事由区分 and 更新可否 are not passed in: the first comes out as 6, the leading digit of 600, the
        // second as -1.
        QCOMPARE(column("select 事由区分, 事由名称, 事由略称, 更新可否 from 事由一覧 where 会社コード = '01' and 事由コード = '600'"),
                 QStringList({"6|新休日|新休|-1"}));
    }

    // A reason's code change moves its details and the company's days, nothing else.
    void reasonRename_data()
    {
        TestDb::addKinds();
    }
    void reasonRename()
    {
        if (!open())
            return;
        CADO &db = *GobjCADO;
        // After the day index come reason and detail of slot 1, then of slot 2. 500 is put in slot
        // 1 of one day and slot 2 of another, so both columns must follow. Company 02 holds the
        // same codes and must keep them.
        day(db, "01", 0, "500", "501");
        day(db, "01", 1, "300", "", "500", "501");
        day(db, "02", 0, "500", "501");
        QVERIFY(JiyuuData::updateReason(db, "01", "500", {{}, "600", "特別休日2", "特別2"}));
        // The 事由区分 stays 5 although the code is now 600: a rename keeps the class the row had,
        // where insertReason() gives 6 for that code.
        QCOMPARE(column("select 事由区分, 事由コード, 事由名称, 事由略称 from 事由一覧 where 会社コード = '01' and 事由コード >= '500'"),
                 QStringList({"5|600|特別休日2|特別2"}));
        QCOMPARE(column("select 会社コード, 事由区分, 事由コード, 事由詳細コード from 事由詳細一覧 where 事由詳細コード = '501'"
                        " order by 会社コード"),
                 QStringList({"01|5|600|501", "02|5|500|501"}));
        QCOMPARE(column("select 会社コード, 事由コード1, 事由詳細コード1, 事由コード2 from 勤務表日別 order by 会社コード, 日IDX"),
                 QStringList({"01|600|501|", "01|300||600", "02|500|501|"}));
    }

    // A detail's code change reaches only the slots that hold its reason with it.
    void detailRename_data()
    {
        TestDb::addKinds();
    }
    void detailRename()
    {
        if (!open())
            return;
        CADO &db = *GobjCADO;
        detail(db, "01", "400", "501", "同じ番号", 0); // not a valid pairing, but the same detail code under another reason
        // The two days hold the same pairs with the slots swapped, so matching on the detail code
        // alone would change too much, and looking at one slot alone too little. 502 is due in
        // slot 1 of day 0 and slot 2 of day 1.
        day(db, "01", 0, "500", "501", "400", "501");
        day(db, "01", 1, "400", "501", "500", "501");
        day(db, "02", 0, "500", "501");
        JiyuuData::Detail d{{}, "500", "502", "特別所定", "特別所定", 1};
        QVERIFY(JiyuuData::updateDetail(db, "01", "501", d));
        QCOMPARE(column("select 事由コード1, 事由詳細コード1, 事由コード2, 事由詳細コード2 from 勤務表日別 where 会社コード = '01'"
                        " order by 日IDX"),
                 QStringList({"500|502|400|501", "400|501|500|502"}));
        QCOMPARE(value("select 事由詳細コード1 from 勤務表日別 where 会社コード = '02'"), QStringLiteral("501"));
        QCOMPARE(column("select 事由コード, 事由詳細コード from 事由詳細一覧 where 会社コード = '01' and 事由コード in ('400', '500')"
                        " order by 事由コード, 事由詳細コード"),
                 QStringList({"400|401", "400|501", "500|502"}));
    }

    // A failure after the first statement leaves every table as it was.
    void failedRenameChangesNothing_data()
    {
        TestDb::addKinds();
    }
    void failedRenameChangesNothing()
    {
        if (!open())
            return;
        CADO &db = *GobjCADO;
        day(db, "01", 0, "500", "501");
        // A detail row already under 600: the details' rename collides after the reason row moved.
        detail(db, "01", "600", "501", "孤立", 1);
        // 600 is free among the reasons, so that row can move, but detail 501 then meets the one
        // already stored under 600. The first change must be undone, as the three tables below
        // show.
        QVERIFY(!JiyuuData::updateReason(db, "01", "500", {{}, "600", "特別休日2", "特別2"}));
        QCOMPARE(column("select 事由コード, 事由名称 from 事由一覧 where 会社コード = '01' and 事由コード >= '500'"),
                 QStringList({"500|特別休日"}));
        QCOMPARE(value("select count(*) from 事由詳細一覧 where 会社コード = '01' and 事由コード = '500'"), QStringLiteral("1"));
        QCOMPARE(value("select 事由コード1 from 勤務表日別 where 会社コード = '01'"), QStringLiteral("500"));
    }

    // Rows delivered with the database are not changed by a save.
    void deliveredRowsStay()
    {
        if (!JiyuuFixture::open(TestDb::Embedded, m_h))
            return;
        QVERIFY(!JiyuuData::updateReason(*GobjCADO, "01", "101", {{}, "102", "別名", "別"}));
        QCOMPARE(value("select 事由名称 from 事由一覧 where 会社コード = '01' and 事由コード = '101'"), QStringLiteral("有給休暇"));
        QCOMPARE(m_msg->rec.lastText(), QStringLiteral("更新不可の事由です。"));
    }

    // The in-use count of a detail: the company's days, each slot with its own reason.
    void detailUse()
    {
        if (!JiyuuFixture::open(TestDb::Embedded, m_h))
            return;
        CADO &db = *GobjCADO;
        day(db, "02", 0, "500", "501");
        day(db, "01", 0, "500", "", "400", "501"); // 501 beside reason 400: not the detail of 500
        // Reason and detail must match within one slot: 500 in slot 1 beside 501 in slot 2 is no
        // use of the pair. The day of company 02 does not count either.
        QCOMPARE(JiyuuData::detailUse(db, "01", "500", "501"), 0);
        day(db, "01", 1, "400", "", "500", "501");
        QCOMPARE(JiyuuData::detailUse(db, "01", "500", "501"), 1);
    }

    // A deletion whose in-use count fails stops there: the record stays, its row is given up.
    void failedUseCountKeeps_data()
    {
        QTest::addColumn<bool>("isDetail");
        both("reason", false);
        both("detail", true);
    }
    void failedUseCountKeeps()
    {
        QFETCH(bool, isDetail);
        if (!open())
            return;
        exec(*GobjCADO, QStringLiteral("drop table 勤務表日別"));
        // Set beforehand because the deletion asks its question inside the call; a yes is needed
        // to get as far as the count that fails.
        m_msg->rec.setNextAnswer(MsgBox::AnsYes);
        const bool gone = isDetail ? JiyuuData::deleteDetail("500", {{}, "500", "501", "特別所定", "特別所定", 1})
                                   : JiyuuData::deleteReason({"1", "110", "慶弔休暇", "慶弔"});
        QVERIFY(!gone);
        QCOMPARE(m_msg->rec.shown.size(), size_t(2)); // the question, then the failure
        QCOMPARE(m_msg->rec.lastTitle(), QStringLiteral("ｴﾗｰ"));
        QCOMPARE(value(isDetail ? "select count(*) from 事由詳細一覧 where 会社コード = '01' and 事由詳細コード = '501'"
                                : "select count(*) from 事由一覧 where 会社コード = '01' and 事由コード = '110'"),
                 QStringLiteral("1"));
        // The row taken here for the deletion must be gone after a failure too, not just after a
        // success.
        QCOMPARE(value("select count(*) from 排他制御"), QStringLiteral("0"));
    }

    // The timesheet's month in memory follows a change: renamed codes and the new names.
    void sessionMonthFollows()
    {
        if (!JiyuuFixture::open(TestDb::Embedded, m_h))
            return;
        GsubGetJiyu();
        // The month and its backup start with the same codes, so changed() can show below whether
        // both were altered alike.
        for (KinmuDays *days : {&GtypKinmuData, &GtypKinmuDataBak}) {
            (*days)[0].事由[0].事由コード = QStringLiteral("500");
            (*days)[0].事由[0].事由詳細コード = QStringLiteral("501");
        }
        QVERIFY(JiyuuData::updateReason(*GobjCADO, "01", "500", {{}, "600", "特別休日2", "特別2"}));
        // updateReason() changed the tables; the month in memory follows through this notice,
        // whose function is made from the former and the new code.
        KinmuSessionNotice::instance().changeMonth(JiyuuData::reasonsChanged("500", "600"));
        const KinmuJiyu &j = GtypKinmuData[0].事由[0];
        QCOMPARE(j.事由コード, QStringLiteral("600"));
        QCOMPARE(j.事由略称, QStringLiteral("特別2"));
        // The loop above set codes only. The short names come from the change, the detail's one
        // looked up under its new reason 600.
        QCOMPARE(j.事由詳細略称, QStringLiteral("特別所定"));
        QCOMPARE(GtypKinmuDataBak[0].事由[0].事由コード, QStringLiteral("600"));
        // Following a rename is not an edit of the timesheet, so the document must not count as
        // changed.
        QVERIFY(!kinmuHyoDocument().changed());
    }
};

QTEST_GUILESS_MAIN(TstJiyuuData)
#include "tst_jiyuu_data.moc"
