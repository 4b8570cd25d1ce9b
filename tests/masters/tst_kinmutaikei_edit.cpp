/*
 * Tests the rules of a work pattern at three levels: the input check, the scheduled minutes worked
 * out from its times, and the save with its effect on other tables. pattern() makes a valid new
 * record and applies a short text of changes, so a test row names only what differs from the
 * defaults. The check and the calculation need no database. The save tests open one first, write
 * through MfncblnSaveData and read back with storedRow() and countCode(). An empty old code means
 * a new pattern, and a filled one means a change of that pattern.
 */
#include "core/input.h"
#include "core/schema.h"
#include "rules/kinmu_tables.h"
#include "rules/db/kinmutaikei_edit.h"
#include "timesheet/kinmuhyo_fixture.h"
#include <QtTest>

// The work pattern's check, its scheduled minutes and its store, without the screen.

using namespace KinmuFixture;

namespace {

// "field=value;field=value" applied to a record: the texts of the fields as the screen holds them.
void apply(KinmuTaikeiInput &in, const QString &changes)
{
    // Split at semicolons, so a value cannot contain one; an empty text changes nothing.
    for (const QString &c : changes.split(u';', Qt::SkipEmptyParts)) {
        // Everything after the first equals sign is the value, so "code=" sets an empty code.
        const QString key = c.section(u'=', 0, 0), v = c.section(u'=', 1);
        // The last digit of a break key, less one: "bS1" gives 0 and "bE8" gives 7. Other keys
        // give -1 and do not use it, but a break key without its digit would index outside the
        // array.
        const int i = key.right(1).toInt() - 1; // break N
        if (key == u"code") in.勤務体系コード = v;
        else if (key == u"name") in.勤務体系名称 = v;
        else if (key == u"sbt") in.勤務種別 = v.toInt();
        else if (key == u"kbn") in.出勤区分 = v.toInt();
        else if (key == u"tisou") in.遅早計算 = v.toInt();
        else if (key == u"in") in.所定出勤時刻 = v;
        else if (key == u"out") in.所定退勤時刻 = v;
        else if (key == u"coreS") in.コアタイム開始時刻 = v;
        else if (key == u"coreE") in.コアタイム終了時刻 = v;
        else if (key == u"nightS") in.深夜開始時刻 = v;
        else if (key == u"nightE") in.深夜終了時刻 = v;
        else if (key == u"change") in.日替時刻 = v;
        else if (key == u"lunchS") in.昼休憩開始時刻 = v;
        else if (key == u"lunchE") in.昼休憩終了時刻 = v;
        else if (key == u"zangyo") in.残業開始時間 = v.isEmpty() ? std::nullopt : std::optional<int>(v.toInt());
        else if (key.startsWith(u"bName")) in.休憩名称[size_t(i)] = v;
        else if (key.startsWith(u"bS")) in.休憩開始時刻[size_t(i)] = v;
        else if (key.startsWith(u"bE")) in.休憩終了時刻[size_t(i)] = v;
        else if (key == u"unitN") in.通常勤務計算単位 = v.toInt();
        else if (key == u"unitZ") in.普通残業計算単位 = v.toInt();
        else QFAIL(qPrintable(QStringLiteral("unknown field ") + key));
    }
}

// Code and name are filled in because an empty one fails the check; with no changes the result
// passes it.
KinmuTaikeiInput pattern(const QString &changes)
{
    KinmuTaikeiInput in = KinmuTaikeiInput::newPattern();
    in.勤務体系コード = QStringLiteral("05");
    in.勤務体系名称 = QStringLiteral("早番");
    apply(in, changes);
    return in;
}

// The whole row of company 01 in the table's column order, so the tests address fields by position
// and a new column in the middle would shift them. An empty list means that no row was found or
// the query failed, and at() must not be used on it.
QVariantList storedRow(const QString &code)
{
    ResultTable t;
    if (GobjCADO->GfnclngGetData(QStringLiteral("select * from 勤務体系一覧 where 会社コード = '01' and 勤務体系コード = ?"),
                                 {code}, t) <= 0)
        return {};
    QVariantList row;
    // The field comes first and the row second; fieldUBound() is the last index, not the count.
    for (int f = 0; f <= t.fieldUBound(); ++f)
        row << t(f, 0);
    return row;
}

// Table and column go into the statement as text, since names cannot be bound as parameters; only
// the code is bound.
int countCode(const char *table, const char *column, const QString &code)
{
    return count(*GobjCADO, QStringLiteral("select count(*) from %1 where 会社コード = '01' and %2 = ?")
                                .arg(QString::fromUtf8(table), QString::fromUtf8(column)),
                 {code});
}

// A stored timesheet day of 000001 on the pattern.
void storeDay(const QString &code)
{
    Schema::Row r(QStringLiteral("勤務表日別"));
    r(QStringLiteral("会社コード"), QStringLiteral("01"))(QStringLiteral("社員番号"), QStringLiteral("000001"))
        (QStringLiteral("年月度"), kMonth)(QStringLiteral("週"), 1)(QStringLiteral("日IDX"), 11)(QStringLiteral("日"), QStringLiteral(" 1"))
        (QStringLiteral("勤務体系コード"), code);
    // A failure here marks the test as failed but leaves only this helper; the caller runs on.
    QVERIFY(r.insert(*GobjCADO));
}

// Any update of the timesheet days fails, as a lost connection or a full disk would.
void breakDayUpdates(CADO &db)
{
    // The two databases need different statements: the embedded one takes the abort inside the
    // trigger, while the server's trigger has to call a function, which must therefore be created
    // first. Both fire per updated row, so a day must be stored for the failure to occur, and
    // inserts are not affected.
    if (db.isEmbedded()) {
        QVERIFY(db.GfncblnExecute(QStringLiteral("create trigger 日別更新不可 before update on 勤務表日別"
                                                 " begin select raise(abort, 'no update'); end"), false));
        return;
    }
    QVERIFY(db.GfncblnExecute(QStringLiteral("create function 更新不可() returns trigger as $$ begin"
                                             " raise exception 'no update'; end $$ language plpgsql"), false));
    QVERIFY(db.GfncblnExecute(QStringLiteral("create trigger 日別更新不可 before update on 勤務表日別"
                                             " for each row execute function 更新不可()"), false));
}

} // namespace

class TstKinmuTaikeiEdit : public QObject
{
    Q_OBJECT
    TestDb::Handle m_h;
    std::unique_ptr<ScopedMessages> m_msg;

    // False when no database came up; the tests then return without checking anything. The handle
    // is kept in the member because the connection has to last for the whole test.
    bool openDb(TestDb::Kind kind)
    {
        m_h = open(kind);
        return bool(m_h.db);
    }

private slots:
    void init()
    {
        m_msg = std::make_unique<ScopedMessages>();
        // Display mode and format are globals that GfncstrMinToHour depends on, set here so that
        // 480 minutes read as 8.0.
        GintJikanHyoji = 0;
        GstrTimeFormat = QStringLiteral("#,##0.0");
    }
    void cleanup()
    {
        KinmuFixture::cleanup();
        m_h = {};
        m_msg.reset();
    }

    // One row per rule, and an empty message means that the input passes. The index is -1 unless
    // the field belongs to one of the breaks, which count from 0: break 3 is index 2.
    void check_data()
    {
        QTest::addColumn<QString>("changes");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("index");
        // Lengths are counted in bytes with two for a full-width character: 20 of them make 40,
        // which is the limit, and one more "a" makes 41.
        const QString fortyBytes = QString(20, QChar(u'あ'));
        QTest::addRow("defaults pass") << "" << "" << "" << "" << -1;
        QTest::addRow("name of 40 bytes") << "name=" + fortyBytes << "" << "" << "" << -1;
        QTest::addRow("code empty") << "code=" << "勤務体系コードが未入力です。" << "勤務体系コード未入力" << "txtKinmuTaikeiCd" << -1;
        // Three fields are wrong, but only the code is reported: the check stops at its first
        // failure.
        QTest::addRow("first failure only") << "code=;nightS=__:__;lunchS=__:__"
                                            << "勤務体系コードが未入力です。" << "勤務体系コード未入力" << "txtKinmuTaikeiCd" << -1;
        // A code is letters and digits, at most ten: blanks, quotes, full-width or longer are refused.
        QTest::addRow("code of ten") << "code=A123456789" << "" << "" << "" << -1;
        // Each of these is refused with the same text, whether the fault is the length or a
        // character.
        for (const auto &[row, code] : {std::pair{"code of blanks", "   "}, std::pair{"code with a quote", "0'5"},
                                        std::pair{"code of eleven", "A1234567890"}, std::pair{"full-width code", "０５"},
                                        std::pair{"code with a hyphen", "05-1"}})
            QTest::addRow("%s", row) << QStringLiteral("code=") + QString::fromUtf8(code) << "勤務体系コードが不正です。"
                                     << "勤務体系コード不正" << "txtKinmuTaikeiCd" << -1;
        QTest::addRow("name empty") << "name=" << "勤務体系名称が未入力です。" << "勤務体系名称未入力" << "txtKinmuTaikeiNm" << -1;
        QTest::addRow("name of 41 bytes") << "name=" + fortyBytes + "a" << "勤務体系名称が40バイトを超えています。"
                                          << "勤務体系名称不正" << "txtKinmuTaikeiNm" << -1;
        QTest::addRow("night start empty") << "nightS=__:__" << "深夜時間開始時刻が未入力です。" << "深夜時間開始時刻未入力" << "mskSinyaStart" << -1;
        QTest::addRow("night end empty") << "nightE=__:__" << "深夜時間終了時刻が未入力です。" << "深夜時間終了時刻未入力" << "mskSinyaEnd" << -1;
        QTest::addRow("day change empty") << "change=__:__" << "日替時刻が未入力です。" << "日替時刻未入力" << "mskHigawari" << -1;
        // With the day change at 04:59 a night end of 05:00 is one minute too late; the next row
        // shows that equal times are accepted.
        QTest::addRow("night end after the day change") << "nightE=05:00;change=04:59"
                                                        << "深夜時間終了時刻は日替時刻以前の時刻を入力して下さい。"
                                                        << "深夜時間終了時刻不正" << "mskSinyaEnd" << -1;
        QTest::addRow("night end at the day change") << "nightE=05:00;change=05:00" << "" << "" << "" << -1;
        QTest::addRow("lunch start empty") << "lunchS=__:__" << "昼休憩開始時刻が未入力です。" << "昼休憩開始時刻未入力" << "mskLunchStart" << -1;
        QTest::addRow("lunch end empty") << "lunchE=__:__" << "昼休憩終了時刻が未入力です。" << "昼休憩終了時刻未入力" << "mskLunchEnd" << -1;
        QTest::addRow("clock-in empty") << "in=__:__" << "所定出勤時刻が未入力です。" << "所定出勤時刻未入力" << "mskShukkin" << -1;
        // The day change is 05:00 by default, so a clock-in at 04:30 would belong to the previous
        // day.
        QTest::addRow("clock-in before the day change") << "in=04:30" << "所定出勤時刻は日替時刻以降の時刻を入力して下さい。"
                                                        << "所定出勤時刻不正" << "mskShukkin" << -1;
        QTest::addRow("clock-out empty") << "out=__:__" << "所定退勤時刻が未入力です。" << "所定退勤時刻未入力" << "mskTaikin" << -1;
        // The same screen field as the clock-in, but an hours pattern (sbt=2) calls it the start
        // of attendance in its messages.
        QTest::addRow("hours: start empty") << "sbt=2;tisou=1;in=__:__" << "出勤開始時刻が未入力です。" << "出勤開始時刻未入力" << "mskShukkin" << -1;
        QTest::addRow("hours: start before the day change") << "sbt=2;tisou=1;in=04:30"
                                                            << "出勤開始時刻は日替時刻以降の時刻を入力して下さい。"
                                                            << "出勤開始時刻不正" << "mskShukkin" << -1;
        // An empty text becomes a missing value and not 0, which is how the check can tell the two
        // apart.
        QTest::addRow("hours: overtime start empty") << "sbt=2;tisou=1;zangyo=" << "残業開始時間が未入力です。"
                                                     << "残業開始時間未入力" << "txtZangyoStart" << -1;
        // An hours pattern without lateness passes with no clock-out; the save derives one.
        QTest::addRow("hours: no clock-out needed") << "sbt=2;tisou=1;out=__:__" << "" << "" << "" << -1;
        QTest::addRow("flex: core start empty") << "sbt=1;coreS=__:__;coreE=15:00" << "コアタイム開始時刻が未入力です。"
                                                << "コアタイム開始時刻未入力" << "mskCoreStart" << -1;
        QTest::addRow("flex: core end empty") << "sbt=1;coreS=10:00;coreE=__:__" << "コアタイム終了時刻が未入力です。"
                                              << "コアタイム終了時刻未入力" << "mskCoreEnd" << -1;
        // Core time is demanded of a flex pattern only while lateness is counted; tisou=1 drops
        // the demand.
        QTest::addRow("flex without lateness: no core time") << "sbt=1;tisou=1;coreS=__:__;coreE=__:__" << "" << "" << "" << -1;
        QTest::addRow("break 3 name of 21 bytes") << "bName3=" + QString(10, QChar(u'休')) + "a" << "休憩名称が20バイトを超えています。"
                                                  << "休憩名称不正" << "txtKyukeiName" << 2;
        // Start and end of a break belong together: one without the other is refused, while a
        // break with both empty passes, as the defaults show.
        QTest::addRow("break 1 start only") << "bS1=15:00" << "休憩終了時間が未入力です。" << "休憩終了時間未入力" << "mskKyukeiEnd" << 0;
        QTest::addRow("break 8 end only") << "bE8=15:10" << "休憩開始時間が未入力です。" << "休憩開始時間未入力" << "mskKyukeiStart" << 7;
        // The breaks are checked one after the other with all their fields: the missing end of
        // break 2 is reported before the overlong name of break 3, 22 bytes.
        QTest::addRow("break 2 checked before break 3") << "bS2=10:00;bName3=" + QString(11, QChar(u'休'))
                                                        << "休憩終了時間が未入力です。" << "休憩終了時間未入力" << "mskKyukeiEnd" << 1;
        // A half-typed time such as "1_:__" is not empty, so the check accepts it; the calculation
        // then leaves the break out.
        QTest::addRow("incomplete break passes") << "bS1=15:00;bE1=1_:__" << "" << "" << "" << -1;
    }
    void check()
    {
        QFETCH(QString, changes);
        QFETCH(QString, message);
        const KinmuTaikeiFailure f = KinmuTaikeiEdit::MfncblnCheckInput(pattern(changes));
        QCOMPARE(f.message, message);
        // QTEST compares with the named column of the current data row, so these need no QFETCH.
        QTEST(f.title, "title");
        QTEST(f.field, "field");
        QTEST(f.index, "index");
    }

    void shoteiTime_data()
    {
        QTest::addColumn<QString>("changes");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("shotei");
        QTest::addColumn<int>("gozen");
        QTest::addColumn<int>("gogo");
        using K = KinmuTaikeiEdit::ShoteiTime;
        // 09:00 to 12:00 is 180 minutes and 13:00 to 18:00 is 300, together 480 without the lunch
        // hour.
        QTest::addRow("defaults") << "" << int(K::Computed) << 480 << 180 << 300;
        // 05:00 is not before the day change, yet it counts as 29:00: 13:00 to 29:00 is 960
        // minutes, and with the morning's 180 that makes 1140.
        QTest::addRow("clock-out at the day change is the next day") << "out=05:00" << int(K::Computed) << 1140 << 180 << 960;
        // With the change at 05:00, a clock-out at 07:00 is on the same day and so before the
        // clock-in at 22:00; no time can be given.
        QTest::addRow("night 22-07 under day change 05:00") << "in=22:00;out=07:00" << int(K::Blank) << 0 << 0 << 0;
        // With the change at 08:00, 07:00 counts as 31:00. The shift lasts 540 minutes, less the
        // break from 02:00 to 03:00, which makes 480; the break at 10:00 lies outside. The
        // afternoon is measured from the end of lunch and not from the clock-in: 13:00 to 31:00 is
        // 1080, less 60, which makes 1020.
        QTest::addRow("night 22-07 under day change 08:00") << "in=22:00;out=07:00;change=08:00;bS1=02:00;bE1=03:00;bS2=10:00;bE2=11:00"
                                                            << int(K::Computed) << 480 << 0 << 1020;
        QTest::addRow("09:00-17:50") << "out=17:50" << int(K::Computed) << 470 << 180 << 290;
        // The 15 minutes come off the total and off the half of the day they fall in, here the
        // afternoon.
        QTest::addRow("a break inside") << "bS1=15:00;bE1=15:15" << int(K::Computed) << 465 << 180 << 285;
        QTest::addRow("an incomplete break is left out") << "bS1=15:00;bE1=1_:__" << int(K::Computed) << 480 << 180 << 300;
        QTest::addRow("incomplete clock-out") << "out=1_:__" << int(K::Blank) << 0 << 0 << 0;
        QTest::addRow("incomplete day change") << "change=0_:__" << int(K::Blank) << 0 << 0 << 0;
        // Zero is a result of its own, distinct from Blank, which stands for times that give no
        // answer.
        QTest::addRow("hours without lateness") << "sbt=2;tisou=1" << int(K::Zero) << 0 << 0 << 0;
        QTest::addRow("hours with lateness") << "sbt=2" << int(K::Computed) << 480 << 180 << 300;
    }
    void shoteiTime()
    {
        QFETCH(QString, changes);
        QFETCH(int, kind);
        const auto t = KinmuTaikeiEdit::MsubCalcShoteiTime(pattern(changes));
        QCOMPARE(int(t.kind), kind);
        // The minutes are compared for a computed result only; the zeros in the other rows just
        // fill the columns.
        if (t.kind != KinmuTaikeiEdit::ShoteiTime::Computed)
            return;
        QTEST(t.shotei, "shotei");
        QTEST(t.gozen, "gozen");
        QTEST(t.gogo, "gogo");
    }

    // A new pattern with the defaults stores 480, 180 and 300 minutes and shows 8.0 hours.
    void newPatternStored_data() { TestDb::addKinds(); }
    void newPatternStored()
    {
        QFETCH(int, kind);
        if (!openDb(TestDb::Kind(kind)))
            return;
        const KinmuTaikeiInput in = pattern(QString());
        // The scheduled minutes are already set in a new pattern, before anything is calculated or
        // saved.
        QCOMPARE(GfncstrMinToHour(*in.所定勤務時間, true), QStringLiteral("8.0"));
        QVERIFY(KinmuTaikeiEdit::MfncblnSaveData(*GobjCADO, in, QString()));
        const QVariantList row = storedRow(QStringLiteral("05"));
        // Guards the positions used below: a change in the number of columns shows up here first.
        QCOMPARE(row.size(), 49);
        QCOMPARE(row.at(2).toString(), QStringLiteral("早番"));
        QCOMPARE(row.at(5).toString(), QStringLiteral("09:00"));
        QCOMPARE(row.at(6).toString(), QStringLiteral("18:00"));
        QCOMPARE(row.at(7).toInt(), 480);
        QCOMPARE(row.at(8).toString(), QStringLiteral("__:__"));
        QCOMPARE(row.at(12).toString(), QStringLiteral("05:00"));
        QCOMPARE(row.at(13).toInt(), 180);
        QCOMPARE(row.at(14).toInt(), 300);
        QCOMPARE(row.at(15).toInt(), 15);
        QCOMPARE(row.at(19).toInt(), 60);
        QCOMPARE(row.at(20).toInt(), 0);
        QCOMPARE(row.at(25).toString(), QStringLiteral("__:__"));
        QCOMPARE(row.at(48).toInt(), 480);
    }

    // What the save derives: the clock-out of an hours pattern, the unit of a holiday pattern,
    // the limits from their typed texts.
    void derivedValues_data()
    {
        QTest::addColumn<QString>("changes");
        QTest::addColumn<int>("column");
        QTest::addColumn<QVariant>("stored");
        // 22:00 plus 480 minutes is 30:00, and a further hour makes 31:00, stored as 07:00 once
        // past midnight.
        QTest::addRow("hours: clock-out over midnight") << "sbt=2;tisou=1;in=22:00;zangyo=480" << 6 << QVariant(QStringLiteral("07:00"));
        QTest::addRow("hours: no scheduled minutes") << "sbt=2;tisou=1;in=22:00;zangyo=480" << 7 << QVariant(0);
        // On a holiday pattern (kbn=1) the overtime unit 30 replaces the typed 5; the next row
        // shows that a workday keeps its 5.
        QTest::addRow("holiday: overtime unit as normal unit") << "kbn=1;unitN=5;unitZ=30" << 15 << QVariant(30);
        QTest::addRow("workday keeps its normal unit") << "unitN=5;unitZ=30" << 15 << QVariant(5);
    }
    void derivedValues()
    {
        QFETCH(QString, changes);
        QFETCH(int, column);
        QFETCH(QVariant, stored);
        if (!openDb(TestDb::Embedded))
            return;
        QVERIFY(KinmuTaikeiEdit::MfncblnSaveData(*GobjCADO, pattern(changes), QString()));
        // Compared as texts, so the type in which the database returns a column does not matter.
        QCOMPARE(storedRow(QStringLiteral("05")).at(column).toString(), stored.toString());
    }

    void limitValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::addRow("leading zeros") << "007" << 7;
        QTest::addRow("empty") << "" << 0;
        // Only the leading digits count, so a typed unit does no harm; a text that starts with no
        // digit gives 0.
        QTest::addRow("trailing text") << "15分" << 15;
        QTest::addRow("no number") << "abc" << 0;
    }
    void limitValue()
    {
        QFETCH(QString, text);
        QTEST(KinmuTaikeiEdit::limitValue(text), "value");
    }

    void duplicateCode()
    {
        if (!openDb(TestDb::Embedded))
            return;
        // 01 is already taken by 通常勤務. With an empty old code the save must refuse it, show one
        // message and leave the stored row as it was.
        QVERIFY(!KinmuTaikeiEdit::MfncblnSaveData(*GobjCADO, pattern(QStringLiteral("code=01")), QString()));
        QCOMPARE(m_msg->rec.shown.size(), size_t(1));
        QCOMPARE(m_msg->rec.lastTitle(), QStringLiteral("データ重複"));
        QCOMPARE(m_msg->rec.lastText(), QStringLiteral("既に同じデータが存在しているため、更新できません。"));
        QCOMPARE(storedRow(QStringLiteral("01")).at(2).toString(), QStringLiteral("通常勤務"));
    }

    // A new code carries the pattern's days and employees with it; a failure on the way leaves
    // every table on the old code.
    void rename_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("fails");
        QTest::addRow("renamed/embedded") << int(TestDb::Embedded) << false;
        QTest::addRow("renamed/server") << int(TestDb::Server) << false;
        QTest::addRow("failed half-way/embedded") << int(TestDb::Embedded) << true;
        QTest::addRow("failed half-way/server") << int(TestDb::Server) << true;
    }
    void rename()
    {
        QFETCH(int, kind);
        QFETCH(bool, fails);
        if (!openDb(TestDb::Kind(kind)))
            return;
        // The day has to exist before the updates are blocked, as it is the row on which the
        // rename will fail.
        storeDay(QStringLiteral("01"));
        if (fails)
            breakDayUpdates(*GobjCADO);
        // Starts from the stored pattern, so only code and name differ. The pointer from find() is
        // used unchecked and needs pattern 01 in the loaded table.
        KinmuTaikeiInput in = KinmuTaikeiInput::fromLoaded(*KinmuTaikeiTable::find(QStringLiteral("01")));
        in.勤務体系コード = QStringLiteral("11");
        in.勤務体系名称 = QStringLiteral("通常勤務Ａ");
        QCOMPARE(KinmuTaikeiEdit::MfncblnSaveData(*GobjCADO, in, QStringLiteral("01")), !fails);
        // A failed save must leave the old code in place and no trace of the new one, so the same
        // checks serve both outcomes with the codes swapped.
        const QString now = fails ? QStringLiteral("01") : QStringLiteral("11");
        const QString gone = fails ? QStringLiteral("11") : QStringLiteral("01");
        QCOMPARE(countCode("勤務体系一覧", "勤務体系コード", now), 1);
        QCOMPARE(countCode("勤務体系一覧", "勤務体系コード", gone), 0);
        // The name was changed in the same save, so after a failure it has to be the old one
        // again.
        QCOMPARE(storedRow(now).at(2).toString(), fails ? QStringLiteral("通常勤務") : QStringLiteral("通常勤務Ａ"));
        QCOMPARE(countCode("勤務表日別", "勤務体系コード", now), 1);
        // The three employees with 01 as their weekday pattern move along, or stay together if the
        // save fails.
        QCOMPARE(countCode("社員一覧", "平日勤務体系コード", now), 3);
        QCOMPARE(countCode("社員一覧", "平日勤務体系コード", gone), 0);
        // The holiday pattern's employees are untouched.
        QCOMPARE(countCode("社員一覧", "休日勤務体系コード", QStringLiteral("02")), 3);
    }

    // A holiday-default employee follows the rename of the holiday pattern too.
    void renameHolidayDefault()
    {
        if (!openDb(TestDb::Embedded))
            return;
        KinmuTaikeiInput in = KinmuTaikeiInput::fromLoaded(*KinmuTaikeiTable::find(QStringLiteral("02")));
        in.勤務体系コード = QStringLiteral("H1");
        QVERIFY(KinmuTaikeiEdit::MfncblnSaveData(*GobjCADO, in, QStringLiteral("02")));
        QCOMPARE(countCode("社員一覧", "休日勤務体系コード", QStringLiteral("H1")), 3);
        // The weekday column of the same table keeps its code, so each column is matched on its
        // own.
        QCOMPARE(countCode("社員一覧", "平日勤務体系コード", QStringLiteral("01")), 3);
    }
};

// Runs without a GUI application, which is enough because no widget is created here.
QTEST_GUILESS_MAIN(TstKinmuTaikeiEdit)
#include "tst_kinmutaikei_edit.moc"
