/*
 * Checks the rules for saving an employee's record, and the small helpers around it for ages,
 * links and photos. A database test logs in, takes a new or a stored record together with a
 * Context, changes the record, and passes both through checkKihon() and then saveKihon() or
 * saveRenraku(). What was really stored is read back with plain SQL. The Context holds the number
 * and the rights as they were before the change, so a test that edits either has to build it
 * first. Message recorder, session globals, re-pricing hook and connection are reset after each
 * test.
 */
#include "core/password.h"
#include "core/session.h"
#include "employees/shaindata.h"
#include "employees/shainsave.h"
#include "shainfixture.h"
#include "support/testdb.h"
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using namespace ShainSave;
using ShainFixture::count;
using ShainFixture::exec;

namespace {

// A new employee 000010 in section 30 that passes every check.
GtypShainRec newcomer()
{
    GtypShainRec w;
    w.事業所コード = "10";
    w.部門コード = "20";
    w.部課コード = "30";
    w.社員番号 = "000010";
    w.名字 = "新人";
    w.名前 = "一郎";
    w.名字ｶﾅ = "ｼﾝｼﾞﾝ";
    w.名前ｶﾅ = "ｲﾁﾛｳ";
    w.生年月日 = "1990/01/01";
    w.入社年月日 = "2010/04/01";
    // -1 stands for no reason chosen. 0 is already a real reason, as the test of leaving uses it.
    w.退職理由 = -1;
    w.締日 = 20;
    w.役職コード = "01";
    w.権限コード = "01";
    w.時間単価 = 1500;
    return w;
}

// The third value is the master right, the fourth tells a stored employee from a new one. The last
// two, the former number and rights, stay empty because a new employee has none.
Context newContext() { return {"01", "000001", true, false, QString(), QString()}; }

// 000002 as stored, to be saved again.
GtypShainRec stored(CADO &db)
{
    // Section 30 lists 000001 and then 000002, so index 1 is the colleague. The tests about the
    // login user himself take index 0 of the same list.
    const QList<GtypShainRec> all = ShainList::read(db, "01", "2010/04/20", "10", "20", "30");
    return all.at(1);
}
// Copies number and rights out of the record as it is now. Built after an edit of either, it would
// no longer describe the stored row, and the change would go unnoticed.
Context storedContext(const GtypShainRec &w) { return {"01", "000001", true, true, w.社員番号, w.権限コード}; }

// A missing row and a failed query both give "(none)", which cannot be taken for a stored empty
// text. Where the caller turns the result into a number, it becomes 0, so a number expected to be
// 0 would not reveal a missing row.
QString text(CADO &db, const QString &sql, const QVariantList &params = {})
{
    ResultTable t;
    return db.GfnclngGetData(sql, params, t) > 0 ? t(0, 0).toString() : QStringLiteral("(none)");
}
// Going through QDate gives one spelling whatever form the backend returns a date in. An empty
// date column gives an empty text, a missing row "(none)".
QString dateText(CADO &db, const QString &sql, const QVariantList &params = {})
{
    ResultTable t;
    return db.GfnclngGetData(sql, params, t) > 0 ? t(0, 0).toDate().toString("yyyy/MM/dd") : QStringLiteral("(none)");
}

} // namespace

class TstShainSave : public QObject
{
    Q_OBJECT
    TestDb::Handle m_h;
    std::unique_ptr<ScopedMessages> m_msg;

    // Like the fixture itself, this works over two connections: one fills the tables, the other
    // becomes the session's GobjCADO. When it returns false the test has to return at once.
    bool logIn()
    {
        m_h = TestDb::create(TestDb::currentKind());
        if (!m_h.db)
            return false;
        ShainFixture::company(*m_h.db);
        GobjCADO = TestDb::openAgain(m_h);
        ShainFixture::session(*GobjCADO);
        // A fixed today keeps the results independent of the day the tests run.
        GdatSysDate = QDate(2010, 4, 15);
        return !QTest::currentTestFailed();
    }

private slots:
    void initTestCase()
    {
        TestDb::tempDir();
        // Has to come before the first save. The race test alone stores 200 new employees, each
        // with a password to hash.
        PasswordCost::setMinimal(true);
    }
    void init() { m_msg = std::make_unique<ScopedMessages>(); }
    void cleanup()
    {
        // Dropped here and not in the test that sets it, because a failed check leaves that test
        // early. Its hook also refers to a local counter that is gone by now.
        setRepricing({});
        GobjCADO.reset();
        clearSession();
        m_msg.reset();
        m_h = {};
    }

    // Each row changes one thing in a record that otherwise passes, written as name=value. The
    // expected field is the widget that should get the focus, and three empty texts mean that the
    // check passes.
    void basicCheck_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("field");
        QTest::addRow("passes") << "" << "" << "" << "";
        QTest::addRow("number empty") << "bng=" << "社員番号が未入力です。" << "社員番号未入力" << "txtShainBng";
        QTest::addRow("family name empty") << "myoji=" << "名字が未入力です。" << "名字未入力" << "txtMyoji";
        // A full-width character counts as two bytes and a half-width one as one: ten kana and an
        // "a" make 21, one too many. In UTF-8 the ten kana alone would already be 30, so the row
        // with exactly 20 bytes would fail.
        QTest::addRow("family name 21 bytes") << "myoji=あいうえおかきくけこa" << "名字が20バイトを超えています。"
                                              << "名字不正" << "txtMyoji";
        QTest::addRow("family name 20 bytes") << "myoji=あいうえおかきくけこ" << "" << "" << "";
        QTest::addRow("given name 21 bytes") << "name=あいうえおかきくけこa" << "名前が20バイトを超えています。"
                                             << "名前不正" << "txtName";
        QTest::addRow("reading empty") << "kana=" << "名字ｶﾅが未入力です。" << "名字ｶﾅ未入力" << "txtMyojiKana";
        // Half-width kana count one byte each, so it takes 21 of them to pass the limit.
        QTest::addRow("reading 21 bytes") << "kana=ｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱ" << "名字ｶﾅが20バイトを超えています。"
                                          << "名字ｶﾅ不正" << "txtMyojiKana";
        QTest::addRow("birth empty") << "birth=" << "生年月日が未入力です。" << "生年月日未入力" << "txtSeinenGappi";
        QTest::addRow("joining empty") << "join=" << "入社年月日が未入力です。" << "入社年月日未入力" << "txtNyusha";
        QTest::addRow("leaving reason without date") << "reason=2" << "退職年月日が未入力です。" << "退職年月日未入力"
                                                     << "cmbTaishokuRiyuu";
        // The rule works one way only: a reason needs a date, but a date may stand without a
        // reason.
        QTest::addRow("leaving date without reason") << "left=2010/04/25" << "" << "" << "";
        QTest::addRow("last school 100 bytes") << "school=100" << "" << "" << "";
        QTest::addRow("last school 101 bytes") << "school=101" << "最終学歴が100バイトを超えています。" << "最終学歴不正"
                                               << "txtGakureki";
        QTest::addRow("new number taken") << "bng=000002" << "社員番号「000002」は既に存在します。" << "社員番号重複"
                                          << "txtShainBng";
        // Section 30 does not fit department 99 either, yet the department is the one reported, so
        // the upper level is checked first.
        QTest::addRow("department of another office") << "dept=99" << "部門が事業所に属していません。" << "所属不正"
                                                       << "cmbBumon";
        QTest::addRow("section of another department") << "section=99" << "部課が部門に属していません。" << "所属不正"
                                                       << "cmbBuka";
        // For a new employee the former rights are empty, so giving him any rights counts as a
        // change and needs the master right.
        QTest::addRow("rights without the master right") << "nomaster" << "権限を変更する権限がありません。" << "権限不足"
                                                         << "cmbKengen";
        QTest::addRow("no password") << "password=" << "パスワードが未入力です。" << "パスワード未入力" << "txtPassword";
        QTest::addRow("passwords differ") << "again=x" << "パスワードが一致しません。" << "パスワード不一致"
                                          << "txtPasswordKakunin";
    }
    void basicCheck()
    {
        QFETCH(QString, change);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(QString, field);
        if (!logIn())
            return;
        GtypShainRec w = newcomer();
        Context c = newContext();
        QString password = "pw", again = "pw";
        // Everything after the first "=" is the value. A row without "=", such as nomaster, gives
        // an empty value and its whole text as the name; the empty row matches no branch below and
        // leaves the record as it is.
        const QString value = change.section(u'=', 1);
        const QString what = change.section(u'=', 0, 0);
        if (what == "bng") w.社員番号 = value;
        else if (what == "myoji") w.名字 = value;
        else if (what == "name") w.名前 = value;
        else if (what == "kana") w.名字ｶﾅ = value;
        else if (what == "birth") w.生年月日 = value;
        else if (what == "join") w.入社年月日 = value;
        else if (what == "reason") w.退職理由 = value.toInt();
        else if (what == "left") w.退職年月日 = value;
        else if (what == "school") w.最終学歴 = QString(value.toInt(), u'a');
        else if (what == "dept") w.部門コード = value;
        else if (what == "section") w.部課コード = value;
        else if (what == "nomaster") c.masterRight = false;
        else if (what == "password") password = value;
        else if (what == "again") again = value;
        const Failure f = checkKihon(*GobjCADO, w, c, password, again);
        QCOMPARE(f.message, message);
        QCOMPARE(f.title, title);
        QCOMPARE(f.field, field);
    }

    void numberChangeOfALoggedInEmployee_data()
    {
        QTest::addColumn<QString>("bng");
        QTest::addColumn<QString>("message");
        QTest::addRow("logged in elsewhere") << "000002" << "社員番号はログイン中のため、変更できません。";
        QTest::addRow("the login user himself") << "000001" << "";
    }
    void numberChangeOfALoggedInEmployee()
    {
        QFETCH(QString, bng);
        QFETCH(QString, message);
        if (!logIn())
            return;
        // Both rows of the test get such a login entry. The one of 000001 belongs to the user who
        // is saving and must not stop him, while the one of 000002 must.
        exec(*GobjCADO, "insert into 排他制御 values ('01', 'メインメニュー', ?, ?, '誰か')", {bng, bng});
        GtypShainRec w;
        for (const GtypShainRec &r : ShainList::read(*GobjCADO, "01", "2010/04/20", "", "", ""))
            if (r.社員番号 == bng)
                w = r;
        // Taken before the new number is typed in, so that the check can see 000077 as a change
        // from the stored number.
        Context c = storedContext(w);
        w.社員番号 = "000077";
        const Failure f = checkKihon(*GobjCADO, w, c);
        QCOMPARE(f.message, message);
        if (!message.isEmpty())
            QCOMPARE(f.title, QStringLiteral("社員番号変更不可"));
    }

    void nobodyChangesHisOwnRights()
    {
        if (!logIn())
            return;
        GtypShainRec me = ShainList::read(*GobjCADO, "01", "2010/04/20", "10", "20", "30").at(0);
        Context c = storedContext(me);
        me.権限コード = "99";
        // This holds even with the master right, which the context grants here.
        QCOMPARE(checkKihon(*GobjCADO, me, c).message, QStringLiteral("自分自身の権限は変更できません。"));
        GtypShainRec other = stored(*GobjCADO);
        Context oc = storedContext(other);
        // Without the master right the same colleague passes as long as his rights stay as they
        // were; only the new code 99 below is refused.
        oc.masterRight = false;
        QCOMPARE(checkKihon(*GobjCADO, other, oc).message, QString()); // unchanged rights need no right
        other.権限コード = "99";
        QCOMPARE(checkKihon(*GobjCADO, other, oc).message, QStringLiteral("権限を変更する権限がありません。"));
    }

    void contactsCheck_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<QString>("title");
        // The rows sit on both sides of the limits: 200 bytes pass and 201 fail for an address, 40
        // pass and 41 fail for the guarantor. The first column is an index into the targets of the
        // test.
        QTest::addRow("address 200") << 0 << 200 << "";
        QTest::addRow("address 201") << 0 << 201 << "住所不正";
        QTest::addRow("head of household 41") << 1 << 41 << "世帯主不正";
        QTest::addRow("station 41") << 2 << 41 << "最寄駅不正";
        QTest::addRow("emergency address 201") << 3 << 201 << "緊急連絡先不正";
        QTest::addRow("guarantor 40") << 4 << 40 << "";
        QTest::addRow("guarantor 41") << 4 << 41 << "保証人氏名不正";
    }
    void contactsCheck()
    {
        QFETCH(int, field);
        QFETCH(int, bytes);
        QFETCH(QString, title);
        // All other fields stay empty and no database is opened: this check looks at the lengths
        // in the record alone and requires no entry.
        GtypShainRec w;
        QString *targets[] = {&w.住所, &w.世帯主, &w.最寄り駅, &w.緊急連絡先住所, &w.保証人氏名};
        *targets[field] = QString(bytes, u'a');
        QCOMPARE(checkRenraku(w).title, title);
    }

    void newEmployeeRow_data() { TestDb::addKinds(); }
    void newEmployeeRow()
    {
        if (!logIn())
            return;
        // A template row, stored under a full-width blank as company and as employee. Saving a new
        // employee has to copy it to his number, which the last check of this test counts.
        exec(*GobjCADO, "insert into スケジュール登録 (会社コード, 社員番号, ROW_NO, 開始時刻, 終了時刻, スケジュール)"
                        " values ('　', '　', 1, '09:00', '10:00', '朝礼')");
        QVERIFY(saveKihon(*GobjCADO, newcomer(), newContext(), "secret"));
        const QString row = "from 社員一覧 where 社員番号 = '000010'";
        // None of these values is set in the record, so they show what the save itself fills in.
        // The periods are texts of width two, hence the blank before the digit.
        QCOMPARE(text(*GobjCADO, "select 時間間隔 " + row).toInt(), 15);
        QCOMPARE(text(*GobjCADO, "select 勤務表履歴期間 " + row), QStringLiteral(" 6"));
        QCOMPARE(text(*GobjCADO, "select 休出振出一覧期間 " + row), QStringLiteral(" 2"));
        QCOMPARE(text(*GobjCADO, "select 作業表履歴期間 " + row), QStringLiteral(" 6"));
        // A postcode left empty is stored as the empty input mask and not as an empty text.
        for (const char *c : {"郵便番号", "本籍地郵便番号", "緊急連絡先郵便番号", "保証人郵便番号"})
            QCOMPARE(text(*GobjCADO, QStringLiteral("select ") + c + " " + row), QStringLiteral("___-____"));
        QCOMPARE(text(*GobjCADO, "select 本人との関係 " + row).toInt(), -1);
        QCOMPARE(text(*GobjCADO, "select 作業表一覧表示順2 " + row).toInt(), 4);
        // Together with 0 elsewhere this is the choice {0, 0, 1, 0} that the list screen's tests
        // read for an employee who has not changed his sorting.
        QCOMPARE(text(*GobjCADO, "select 社員一覧表示順2 " + row).toInt(), 1);
        // 4712/12/31 is the open end: it stands for not having left, and likewise for an
        // affiliation that is still in force.
        QCOMPARE(dateText(*GobjCADO, "select 退職年月日 " + row), QStringLiteral("4712/12/31"));
        QCOMPARE(text(*GobjCADO, "select 時間単価 " + row).toInt(), 1500);
        const QString hash = text(*GobjCADO, "select パスワード " + row);
        QVERIFY(hash != "secret");
        // Hashed text cannot be compared with an expected value here, so the test asks whether the
        // password is accepted against it.
        QVERIFY(checkPassword(hash, "secret"));
        QCOMPARE(count(*GobjCADO, "select count(*) from 所属履歴 where 社員番号 = '000010'"), 1);
        // The first affiliation starts on the joining date, not on the day of the save.
        QCOMPARE(dateText(*GobjCADO, "select 履歴開始日 from 所属履歴 where 社員番号 = '000010'"), QStringLiteral("2010/04/01"));
        QCOMPARE(dateText(*GobjCADO, "select 履歴有効日 from 所属履歴 where 社員番号 = '000010'"), QStringLiteral("4712/12/31"));
        QCOMPARE(count(*GobjCADO, "select count(*) from スケジュール登録 where 社員番号 = '000010'"), 1);
    }

    // A failed hash stores nothing: no employee with an empty password that would log in.
    void failedHashRefusesTheNewEmployee_data() { TestDb::addKinds(); }
    void failedHashRefusesTheNewEmployee()
    {
        if (!logIn())
            return;
        PasswordHashing::setHasher([](const QString &) { return QString(QLatin1String("")); });
        const bool saved = saveKihon(*GobjCADO, newcomer(), newContext(), "secret");
        // Put back before the checks, since a failing one returns at once and would leave the
        // replaced hasher to the tests that follow.
        PasswordHashing::setHasher({});
        QVERIFY(!saved);
        QCOMPARE(m_msg->rec.lastText(), QStringLiteral("パスワードを設定できません。"));
        QCOMPARE(m_msg->rec.lastTitle(), QStringLiteral("パスワード設定失敗"));
        QCOMPARE(count(*GobjCADO, "select count(*) from 社員一覧 where 社員番号 = '000010'"), 0);
        QCOMPARE(count(*GobjCADO, "select count(*) from 所属履歴 where 社員番号 = '000010'"), 0);
        m_msg->rec.clear();
    }

    // Another user deleted the employee while his record was open: the save is refused with its
    // message, and no affiliation row is left for an employee who no longer exists.
    void saveOntoADeletedEmployee_data() { TestDb::addKinds(); }
    void saveOntoADeletedEmployee()
    {
        if (!logIn())
            return;
        GtypShainRec w = stored(*GobjCADO);
        // A connection of its own plays the other user, and his deletion comes after the record
        // has been read.
        auto other = TestDb::openAgain(m_h);
        QVERIFY(ShainData::deleteAll(*other, "01", w.社員番号));
        w.最終学歴 = "大学";
        // The check does not notice that the employee is gone, so the refusal has to come from the
        // save itself.
        QVERIFY(!checkKihon(*GobjCADO, w, storedContext(w)).failed());
        QVERIFY(!saveKihon(*GobjCADO, w, storedContext(w)));
        QCOMPARE(m_msg->rec.lastText(), QStringLiteral("他のユーザーによって削除されています。"));
        QCOMPARE(m_msg->rec.lastTitle(), QStringLiteral("更新不可"));
        QCOMPARE(count(*GobjCADO, "select count(*) from 所属履歴 where 社員番号 = ?", {w.社員番号}), 0);
        // Saving the contacts page meets the same missing row and has to refuse it as well.
        QVERIFY(!saveRenraku(*GobjCADO, w, storedContext(w)));
        QCOMPARE(m_msg->rec.lastTitle(), QStringLiteral("更新不可"));
        m_msg->rec.clear();
        // The number is free again for a new employee.
        GtypShainRec again = newcomer();
        // The number that was just deleted must not be reported as taken, and the save must find
        // no leftover rows in its way.
        again.社員番号 = w.社員番号;
        QVERIFY(!checkKihon(*GobjCADO, again, newContext(), "pw", "pw").failed());
        QVERIFY(saveKihon(*GobjCADO, again, newContext(), "pw"));
    }

    // A failing query of the check is a database failure, said once by the database class, and
    // never a unit that does not fit.
    void failedCheckQueryIsNoAnswer_data() { TestDb::addKinds(); }
    void failedCheckQueryIsNoAnswer()
    {
        if (!logIn())
            return;
        GtypShainRec w = stored(*GobjCADO);
        exec(*GobjCADO, "drop table 部門一覧");
        // Anything recorded up to here is dropped, so that the count of one below belongs to the
        // check alone.
        m_msg->rec.clear();
        const Failure f = checkKihon(*GobjCADO, w, storedContext(w));
        QVERIFY(f.failed());
        // dbError with an empty message tells the caller that the failure has already been shown
        // and that there is nothing more to say.
        QVERIFY(f.dbError);
        QCOMPARE(f.message, QString());
        QCOMPARE(m_msg->rec.shown.size(), size_t(1));
        QCOMPARE(m_msg->rec.lastTitle(), QStringLiteral("ｴﾗｰ"));
        m_msg->rec.clear();
    }

    // A date that is no date is refused with its field's message: nothing reaches a date column
    // as no date.
    void datesThatAreNoDates_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // The order must match the dates array of the test, because the index f picks the entry in
        // both. Three fields with four texts each give twelve refusals.
        const char *names[][2] = {{"生年月日", "txtSeinenGappi"}, {"入社年月日", "txtNyusha"}, {"退職年月日", "txtTaishoku"}};
        for (int f = 0; f < 3; ++f)
            for (const char *v : {"2011/02/30", "0000/01/01", "abc", "2011/13/01"})
                QTest::addRow("%s %s", names[f][1], v) << f << QString::fromUtf8(v)
                                                      << QString::fromUtf8(names[f][0]) + QStringLiteral("が不正です。")
                                                      << QString::fromUtf8(names[f][1]);
        // A month of one digit is accepted, so the check looks at the date and not at the width of
        // the text.
        QTest::addRow("a real date") << 1 << "2011/2/28" << "" << "";
    }
    void datesThatAreNoDates()
    {
        QFETCH(int, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        if (!logIn())
            return;
        GtypShainRec w = newcomer();
        // The leaving date can be set alone, because a date without a reason passes the check;
        // only the date itself can be refused.
        QString *dates[] = {&w.生年月日, &w.入社年月日, &w.退職年月日};
        *dates[field] = value;
        const Failure f = checkKihon(*GobjCADO, w, newContext(), "pw", "pw");
        QCOMPARE(f.message, message);
        QCOMPARE(f.field, focus);
    }

    // The probe of two users: one saves an employee's record while the other deletes him, in
    // every order of their statements, 200 times. A save that reports success stored its
    // values, and no affiliation row outlives its employee.
    void raceEditAgainstDeletion_data() { TestDb::addKinds(); }
    void raceEditAgainstDeletion()
    {
        if (!logIn())
            return;
        auto other = TestDb::openAgain(m_h);
        // The fixed seed gives the same sequence of cases in every run, so a failing round can be
        // repeated.
        QRandomGenerator random(45);
        int lost = 0, refusedWrongly = 0;
        for (int round = 0; round < 200; ++round) {
            GtypShainRec w = newcomer();
            // Each round has its own employee, 900000 to 900199, so a deletion in one round cannot
            // affect the next.
            w.社員番号 = QStringLiteral("9%1").arg(round, 5, 10, QChar(u'0'));
            QVERIFY(saveKihon(*GobjCADO, w, newContext(), "pw"));
            // The round's number makes the value unique, so finding it in the table proves that
            // this very save wrote it.
            w.最終学歴 = QStringLiteral("第%1回").arg(round);
            // When the other user deletes: before the check, between the check and the save,
            // or after the save.
            const int when = int(random.bounded(3));
            if (when == 0)
                QVERIFY(ShainData::deleteAll(*other, "01", w.社員番号));
            const bool checked = !checkKihon(*GobjCADO, w, storedContext(w)).failed();
            if (when == 1)
                QVERIFY(ShainData::deleteAll(*other, "01", w.社員番号));
            // A failed check skips the save, as the screen's user could not get past it either,
            // and counts as not saved.
            const bool saved = checked && saveKihon(*GobjCADO, w, storedContext(w));
            const bool kept = count(*GobjCADO, "select count(*) from 社員一覧 where 社員番号 = ? and 最終学歴 = ?",
                                    {w.社員番号, w.最終学歴}) == 1;
            // Differs in both bad cases: a save reported as done whose values are not there, and a
            // refused one whose values were stored all the same. It is counted before the deletion
            // of case 2 removes the row.
            if (saved != kept)
                ++lost;
            if (when == 2) {
                // In case 2 nothing disturbed the save, so a refusal here is wrong. Without this
                // count, a save that refused everything would pass the test.
                if (!saved)
                    ++refusedWrongly;
                QVERIFY(ShainData::deleteAll(*other, "01", w.社員番号));
            }
            m_msg->rec.clear();
        }
        // Runs after all rounds, when each of the 200 employees has been deleted, so any
        // affiliation row left behind shows up here.
        const int orphans = count(*GobjCADO, "select count(*) from 所属履歴 where not exists (select 1 from 社員一覧"
                                             " where 社員一覧.会社コード = 所属履歴.会社コード and 社員一覧.社員番号 = 所属履歴.社員番号)");
        QCOMPARE(lost, 0);
        QCOMPARE(refusedWrongly, 0);
        QCOMPARE(orphans, 0);
    }

    void leavingClosesTheAffiliation_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("shimebi");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("effective");
        for (int k : {0, 1}) {
            const char *s = k ? "server" : "embedded";
            // The affiliation stays in force up to the closing day on or after the leaving date.
            // The 25th lies past the 20th of April, so it runs to 2010/05/20. Closing day 31 means
            // the end of the month, which is the 30th in April, and leaving on the closing day
            // itself moves nothing.
            QTest::addRow("day 20, 2010/04/25/%s", s) << k << 20 << "2010/04/25" << "2010/05/20";
            QTest::addRow("month end, 2010/04/25/%s", s) << k << 31 << "2010/04/25" << "2010/04/30";
            QTest::addRow("on the closing day/%s", s) << k << 15 << "2010/06/15" << "2010/06/15";
        }
    }
    void leavingClosesTheAffiliation()
    {
        QFETCH(int, shimebi);
        QFETCH(QString, left);
        QFETCH(QString, effective);
        if (!logIn())
            return;
        GtypShainRec w = stored(*GobjCADO);
        const Context c = storedContext(w);
        w.締日 = shimebi;
        w.退職年月日 = left;
        w.退職理由 = 0;
        QVERIFY(saveKihon(*GobjCADO, w, c));
        // Still one row: leaving closes the existing affiliation and adds no new one. Its start,
        // checked last, stays as it was.
        QCOMPARE(count(*GobjCADO, "select count(*) from 所属履歴 where 社員番号 = '000002'"), 1);
        QCOMPARE(dateText(*GobjCADO, "select 履歴終了日 from 所属履歴 where 社員番号 = '000002'"), left);
        QCOMPARE(dateText(*GobjCADO, "select 履歴有効日 from 所属履歴 where 社員番号 = '000002'"), effective);
        QCOMPARE(dateText(*GobjCADO, "select 履歴開始日 from 所属履歴 where 社員番号 = '000002'"), QStringLiteral("2005/04/01"));
    }

    void failedNumberChangeKeepsEverything_data() { TestDb::addKinds(); }
    void failedNumberChangeKeepsEverything()
    {
        if (!logIn())
            return;
        // Makes 000002 the head of every section, so the change of his number has to be carried
        // into that table too, and undone there when the save fails.
        exec(*GobjCADO, "update 部課一覧 set 代表者 = '000002'");
        GtypShainRec w = stored(*GobjCADO);
        const Context c = storedContext(w);
        w.社員番号 = "000020";
        w.名字 = "改姓";
        // The re-pricing, the last step, fails once: nothing of the save is kept.
        int runs = 0;
        // False on the first call and true from the second on. The counter is captured by
        // reference and so must outlive both saves.
        setRepricing([&runs](CADO &, const QString &, const QString &, int) { return ++runs > 1; });
        QVERIFY(!saveKihon(*GobjCADO, w, c));
        QCOMPARE(count(*GobjCADO, "select count(*) from 社員一覧 where 社員番号 = '000002' and 名字 = '鈴木'"), 1);
        QCOMPARE(count(*GobjCADO, "select count(*) from 所属履歴 where 社員番号 = '000002'"), 1);
        // Compared with the number of all sections: not one of them may have lost or changed its
        // head.
        QCOMPARE(count(*GobjCADO, "select count(*) from 部課一覧 where 代表者 = '000002'"),
                 count(*GobjCADO, "select count(*) from 部課一覧"));
        // A retry with the same context behaves like the first try.
        QVERIFY(saveKihon(*GobjCADO, w, c));
        QCOMPARE(count(*GobjCADO, "select count(*) from 社員一覧 where 社員番号 = '000020' and 名字 = '改姓'"), 1);
        QCOMPARE(count(*GobjCADO, "select count(*) from 所属履歴 where 社員番号 = '000020'"), 1);
        QCOMPARE(count(*GobjCADO, "select count(*) from 部課一覧 where 代表者 = '000020'"),
                 count(*GobjCADO, "select count(*) from 部課一覧"));
    }

    void ownNumberChangeFollowsTheSession_data() { TestDb::addKinds(); }
    void ownNumberChangeFollowsTheSession()
    {
        if (!logIn())
            return;
        GtypShainRec me = ShainList::read(*GobjCADO, "01", "2010/04/20", "10", "20", "30").at(0);
        const Context c = storedContext(me);
        me.社員番号 = "000100";
        QVERIFY(checkKihon(*GobjCADO, me, c).message.isEmpty());
        QVERIFY(saveKihon(*GobjCADO, me, c));
        QCOMPARE(GstrShainBng, QStringLiteral("000100"));
        // The user is also the company's representative, so his new number has to reach three
        // places: the login number, the session's representative and the company's row.
        QCOMPARE(GstrDaihyosha, QStringLiteral("000100"));
        QCOMPARE(text(*GobjCADO, "select 代表者 from 会社一覧 where 会社コード = '01'"), QStringLiteral("000100"));
    }

    // The user names himself (the representative after the first start has no name): the
    // session's name follows at once, as the next login would give it.
    void ownNameFollowsTheSession_data() { TestDb::addKinds(); }
    void ownNameFollowsTheSession()
    {
        if (!logIn())
            return;
        GtypShainRec me = ShainList::read(*GobjCADO, "01", "2010/04/20", "10", "20", "30").at(0);
        // Makes sure that index 0 really is the login user; with another employee the session's
        // name would rightly stay the same.
        QCOMPARE(me.社員番号, GstrShainBng);
        const Context c = storedContext(me);
        me.名字 = QStringLiteral("佐々木");
        me.名前 = QStringLiteral("一郎");
        QVERIFY(saveKihon(*GobjCADO, me, c));
        // Family and given name are joined by a full-width blank.
        QCOMPARE(GstrShainName, QStringLiteral("佐々木　一郎"));
    }

    void contactsSaveKeepsTheNumber_data() { TestDb::addKinds(); }
    void contactsSaveKeepsTheNumber()
    {
        if (!logIn())
            return;
        GtypShainRec w = stored(*GobjCADO);
        const Context c = storedContext(w);
        // The row is found by the number in the context. If the record's number were used, the
        // address would go to 000099 or nowhere.
        w.社員番号 = "000099"; // typed on a read-only basic page
        w.住所 = "東京都";
        w.郵便番号.clear();
        QVERIFY(saveRenraku(*GobjCADO, w, c));
        QCOMPARE(text(*GobjCADO, "select 住所 from 社員一覧 where 社員番号 = '000002'"), QStringLiteral("東京都"));
        // Clearing the postcode writes the empty mask again, the same form a new employee gets.
        QCOMPARE(text(*GobjCADO, "select 郵便番号 from 社員一覧 where 社員番号 = '000002'"), QStringLiteral("___-____"));
        QCOMPARE(count(*GobjCADO, "select count(*) from 社員一覧 where 社員番号 = '000099'"), 0);
    }

    void ages_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("shown");
        // All ages are taken on 2010/03/31. From 1974/04/01 that is 431 full months, or 35 years
        // and 11; a birthday one day earlier completes the 36th year. Months are padded to two
        // places.
        QTest::addRow("a day short of 36") << "1974/04/01" << "歳" << "35歳11ヶ月";
        QTest::addRow("36 on the day") << "1974/03/31" << "歳" << "36歳 0ヶ月";
        // A date still to come counts in negative months and is not cut off at zero: the very next
        // day gives -1 and July gives -4.
        QTest::addRow("joining next day") << "2010/04/01" << "年" << "0年 -1ヶ月";
        QTest::addRow("joining in July") << "2010/07/15" << "年" << "0年 -4ヶ月";
        QTest::addRow("open date") << "4712/12/31" << "歳" << "";
        QTest::addRow("empty") << "" << "年" << "";
    }
    void ages()
    {
        QFETCH(QString, date);
        QFETCH(QString, unit);
        QFETCH(QString, shown);
        QCOMPARE(ageText(date, "2010/03/31", unit), shown);
    }

    void links_data()
    {
        QTest::addColumn<QString>("homePage");
        QTest::addColumn<QString>("opened");
        QTest::addRow("no scheme") << "www.example.jp" << "http://www.example.jp";
        QTest::addRow("https") << "https://example.jp/a" << "https://example.jp/a";
        QTest::addRow("file") << "file:///etc/passwd" << "";
        QTest::addRow("program") << "javascript:alert(1)" << "";
        QTest::addRow("other scheme") << "ftp://example.jp" << "";
        QTest::addRow("empty") << "" << "";
    }
    void links()
    {
        QFETCH(QString, homePage);
        QFETCH(QString, opened);
        QCOMPARE(homePageUrl(homePage).toString(), opened);
    }

    void mail()
    {
        QCOMPARE(mailUrl("taro@example.jp").toString(), QStringLiteral("mailto:taro@example.jp"));
        // An address that already has the prefix does not get it twice.
        QCOMPARE(mailUrl("mailto:taro@example.jp").toString(), QStringLiteral("mailto:taro@example.jp"));
        QVERIFY(mailUrl("file:///etc/passwd").isEmpty());
        QVERIFY(mailUrl("taro").isEmpty());
        // A query part could add more than the receiver to the mail, so an address with one is
        // refused, like a text without "@" and a file URL.
        QVERIFY(mailUrl("a@b.jp?attach=/etc/passwd").isEmpty());
    }

    void photos()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + "/社員写真";
        QVERIFY(QDir().mkpath(folder + "/2010"));
        // The path is given although no such file exists yet; it is created further down.
        QCOMPARE(photoPath(folder, "taro.jpg"), folder + "/taro.jpg");
        // Backslashes in a stored name are taken as separators, so a subfolder works in either
        // spelling.
        QCOMPARE(photoPath(folder, "2010\\taro.jpg"), folder + "/2010/taro.jpg");
        QCOMPARE(photoPath(folder, "../taro.jpg"), QString());
        // Starting inside the folder is not enough: the dots lead out again by way of 2010, and
        // the path is judged by where it ends.
        QCOMPARE(photoPath(folder, "2010/../../taro.jpg"), QString());
        QCOMPARE(photoPath(folder, "/etc/passwd"), QString());
        QCOMPARE(photoPath(folder, "C:\\x.jpg"), QString());
        QCOMPARE(photoPath(folder, ""), QString());
        QCOMPARE(photoCopyName(folder, "/home/u/taro.jpg"), QStringLiteral("taro.jpg"));
        QFile f(folder + "/taro.jpg");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // The name is taken now, so the copy gets a number, starting at 2, before the extension.
        // Without it the copy would clash with the photo already there.
        QCOMPARE(photoCopyName(folder, "/home/u/taro.jpg"), QStringLiteral("taro_2.jpg"));
        // A link inside the folder that leads out of it shows nothing; one that stays inside does.
        QFile outside(dir.path() + "/secret.jpg");
        QVERIFY(outside.open(QIODevice::WriteOnly));
        outside.close();
        QVERIFY(QFile::link(dir.path() + "/secret.jpg", folder + "/out.jpg"));
        QVERIFY(QFile::link(folder + "/taro.jpg", folder + "/2010/in.jpg"));
        QCOMPARE(photoPath(folder, "out.jpg"), QString());
        // The result is the path of the link and not of the file it leads to.
        QCOMPARE(photoPath(folder, "2010/in.jpg"), folder + "/2010/in.jpg");
    }
};

// Nothing here opens a window, so the core application is enough.
QTEST_GUILESS_MAIN(TstShainSave)
#include "tst_shainsave.moc"
