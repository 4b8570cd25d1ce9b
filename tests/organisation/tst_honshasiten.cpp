/*
 * Runs the branch check and save against the timesheet fixture's data instead of OrgFixture's.
 * check_data() changes one field of a valid head-office input per row, so the reported rule can be
 * put down to that field; the save tests call Branch::save() without the check and read the tables
 * back. Two dates are kept apart by the data: today decides whether a current branch remains, the
 * reference date decides duplicate codes and the rows that a save carries along.
 */
#include "core/input.h"
#include "orgfixture.h"
#include "organisation/honshasiten.h"
#include "timesheet/kinmuhyo_fixture.h"
#include <QtTest>

// The head office and branch record: its check and its save, without a window. The fixture's
// company has the head office 01 (from 1900/01/01, open), its section K1 and the three
// employees' affiliations (from 2000/01/01) under it; today is 2010/04/15, the reference date
// 2010/04/20.

using namespace KinmuFixture;
namespace Branch = Organisation::HonshaSiten;

namespace {

// QVERIFY2 returns from this helper alone: a failed statement marks the test as failed, and the
// caller goes on.
void exec(const QString &sql, const QVariantList &params = {})
{
    QVERIFY2(GobjCADO->GfncblnExecute(sql, params, false), qPrintable(GobjCADO->lastErrorText()));
}

// End and valid date get the same value, the given end or the open end when it is blank. The
// postal code is the unfilled input mask, as in head().
void branch(const QString &code, const QString &start, const QString &end = QString())
{
    exec(QStringLiteral("insert into 本社支店一覧 values ('01', ?, '支店', '', '支店', '', '___-____', '', '', ?, ?, ?)"),
         {code, CADO::dateParam(start), CADO::dateParam(end.isEmpty() ? kOpen : end),
          CADO::dateParam(end.isEmpty() ? kOpen : end)});
}

// An input that passes the check as it stands, so a test can alter one value and look at its
// effect.
Branch::Input head()
{
    return {QStringLiteral("01"), QStringLiteral("本社"), QString(), QStringLiteral("本社"), QString(),
            QStringLiteral("___-____"), QString(), QString(), QStringLiteral("1900/01/01"), QString()};
}

// Mode 2 with the original code 01, so any other typed code is a rename. Tests of a new branch set
// mode 1 and clear both originals.
Organisation::EditState stored()
{
    Organisation::EditState st;
    st.mode = 2;
    st.simeDate = QStringLiteral("2010/ 4/20");
    st.nengetsudo = kMonth;
    st.motoCd = QStringLiteral("01");
    st.motoStart = QStringLiteral("1900/01/01");
    return st;
}

using OrgFixture::rows;

} // namespace

class TstHonshaSiten : public QObject
{
    Q_OBJECT
    TestDb::Handle m_h;
    std::unique_ptr<ScopedMessages> m_msg;

    // Takes an int so that the kind can come straight from a data column. Tests that pass no kind
    // run on the embedded database.
    bool openDb(int kind = TestDb::Embedded)
    {
        m_h = open(TestDb::Kind(kind));
        return bool(m_h.db);
    }

private slots:
    void init() { m_msg = std::make_unique<ScopedMessages>(); }
    void cleanup()
    {
        // The fixture's own cleanup runs while the handle still exists; the recorder is the last
        // to go.
        KinmuFixture::cleanup();
        m_h = {};
        m_msg.reset();
    }

    // The rules in order with their messages, titles and focus fields. Employee 000003's
    // affiliation under the head office ends on 2010/09/30.
    void check_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("isNew");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("focus");
        // Lengths count two bytes for a full-width and one for a half-width character: 20 kanji
        // are exactly 40 bytes, an added "a" makes 41, and 41 half-width kana are 41. In UTF-8 the
        // 20 kanji alone would take 60.
        const QString forty(20, QChar(u'本'));
        const QList<std::tuple<const char *, const char *, QString, bool, const char *, const char *, const char *>> cases = {
            {"stored as it is", "", "", false, "", "", ""},
            {"code empty", "code", "", false, "本社・支店コードが未入力です。", "本社・支店コード未入力", "txtHonshaSitenCd"},
            {"code with a blank", "code", "0 1", false, "本社・支店コードが不正です。", "本社・支店コード不正", "txtHonshaSitenCd"},
            {"name empty", "name", "", false, "本社・支店名称が未入力です。", "本社・支店名称未入力", "txtHonshaSitenName"},
            {"name of 40 bytes", "name", forty, false, "", "", ""},
            {"name of 41 bytes", "name", forty + "a", false, "本社・支店名称が40バイトを超えています。", "本社・支店名称不正",
             "txtHonshaSitenName"},
            {"kana may be empty", "kana", "", false, "", "", ""},
            {"kana of 41 bytes", "kana", QString(41, QChar(u'ｱ')), false, "本社・支店名称ｶﾅが40バイトを超えています。",
             "本社・支店名称ｶﾅ不正", "txtHonshaSitenKana"},
            {"short name empty", "ryaku", "", false, "本社・支店略称が未入力です。", "本社・支店略称未入力", "txtHonshaSitenRyaku"},
            {"short name of 41 bytes", "ryaku", forty + "a", false, "本社・支店略称が40バイトを超えています。", "本社・支店略称不正",
             "txtHonshaSitenRyaku"},
            {"address of 200 bytes", "juusho", QString(100, QChar(u'東')), false, "", "", ""},
            {"address of 201 bytes", "juusho", QString(100, QChar(u'東')) + "a", false, "住所が200バイトを超えています。", "住所不正",
             "txtJuusho"},
            {"start empty", "start", "", false, "設置開始日が未入力です。", "設置開始日未入力", "txtStart"},
            {"new: code current on the date", "code", "01", true, "同一本社支店コードが既に存在します。", "本社支店コード重複",
             "txtHonshaSitenCd"},
            {"new: code of an ended version only", "code", "08", true, "", "", ""},
            {"changed to a current code", "code", "09", false, "同一本社支店コードが既に存在します。", "本社支店コード重複",
             "txtHonshaSitenCd"},
            {"ended before today, the only one", "end", "2010/03/31", false,
             "有効な本社支店が０件になるため、設置終了日を設定できません。", "設置終了日設定不可", "txtEnd"},
            {"ended after every affiliation", "end", "2010/10/31", false, "", "", ""},
            {"ended before an affiliation's end", "end", "2010/06/30", false, "設置終了日より後の履歴が存在します。",
             "設置終了日不正", "txtEnd"},
            {"affiliations before the start", "start", "2005/01/01", false, "設置開始日より前の履歴が存在します。",
             "設置開始日不正", "txtStart"},
            {"new: affiliations not checked", "start", "2005/01/01", true, "", "", ""},
        };
        for (const auto &[name, field, value, isNew, message, title, focus] : cases)
            for (const char *kind : {"embedded", "server"})
                QTest::addRow("%s/%s", name, kind) << QString::fromUtf8(field) << value << isNew << QString::fromUtf8(message)
                                                   << QString::fromUtf8(title) << QString::fromUtf8(focus);
    }
    void check()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(bool, isNew);
        if (!openDb(TestDb::currentKind()))
            return;
        // 08 ended on 2009/12/31, so its code is free again. 09 starts on 2010/04/16, after today
        // but before the reference date: its code counts as taken, yet it is not a branch current
        // today. That leaves 01 as the only one when its end is set to 2010/03/31.
        branch(QStringLiteral("08"), QStringLiteral("1990/01/01"), QStringLiteral("2009/12/31"));
        branch(QStringLiteral("09"), QStringLiteral("2010/04/16"));
        // A closed affiliation for the end rule: 2010/06/30 falls before 2010/09/30 and is
        // refused, 2010/10/31 passes. An end of 2010/03/31 would break this rule too, but the rule
        // about the last branch answers first.
        exec(QStringLiteral("update 所属履歴 set 履歴終了日 = ?, 履歴有効日 = ? where 会社コード = '01' and 社員番号 = '000003'"),
             {CADO::dateParam(QStringLiteral("2010/09/30")), CADO::dateParam(QStringLiteral("2010/10/20"))});
        Branch::Input in = head();
        Organisation::EditState st = stored();
        // 07 is an unused code. It is set ahead of the field assignments so that a case typing its
        // own code can replace it.
        if (isNew) {
            st.mode = 1;
            st.motoCd.clear();
            st.motoStart.clear();
            in.code = QStringLiteral("07");
        }
        if (field == u"code") in.code = value;
        if (field == u"name") in.name = value;
        if (field == u"kana") in.kana = value;
        if (field == u"ryaku") in.ryaku = value;
        if (field == u"juusho") in.juusho = value;
        if (field == u"start") in.start = value;
        if (field == u"end") in.end = value;
        const Organisation::Failure f = Branch::check(*GobjCADO, in, st);
        // QTEST compares with the current row's column of that name, so these three need no
        // QFETCH.
        QTEST(f.message, "message");
        QTEST(f.title, "title");
        QTEST(f.field, "focus");
        // A database failure leaves the message empty too, so the passing cases have to rule it
        // out.
        QVERIFY(!f.dbError);
    }

    // A failing query of the affiliation rule refuses the store as a database failure, without
    // blaming a rule.
    void affiliationQueryFails_data() { TestDb::addKinds(); }
    void affiliationQueryFails()
    {
        if (!openDb(TestDb::currentKind()))
            return;
        // The affiliation rule reads the employee table. The unchanged head office meets the rules
        // ahead of it, so the check gets that far before a query fails.
        exec(QStringLiteral("drop table 社員一覧"));
        const Organisation::Failure f = Branch::check(*GobjCADO, head(), stored());
        QVERIFY(f.dbError);
        QCOMPARE(f.message, QString());
        // The failed query has been shown once, and the blank message adds no rule text to it.
        QCOMPARE(m_msg->rec.shown.size(), size_t(1));
    }

    // With a second branch current today an end before today is accepted.
    void endWithAnotherBranch()
    {
        if (!openDb())
            return;
        // 02 runs from 2000/01/01 with an open end and is current today, so ending 01 does not
        // bring the number of branches to zero.
        branch(QStringLiteral("02"), QStringLiteral("2000/01/01"));
        Branch::Input in = head();
        in.end = QStringLiteral("2010/03/31");
        QVERIFY(!Branch::check(*GobjCADO, in, stored()).failed());
    }

    // A new branch is inserted with its postal code, address and open end.
    void insertNew()
    {
        if (!openDb())
            return;
        // stored() supplies the reference date and month; mode 1 with blank originals makes the
        // save insert a row.
        Organisation::EditState st = stored();
        st.mode = 1;
        st.motoCd.clear();
        st.motoStart.clear();
        const Branch::Input in{QStringLiteral("05"), QStringLiteral("大阪支店"), QStringLiteral("ｵｵｻｶ"), QStringLiteral("大阪"),
                               QStringLiteral("000002"), QStringLiteral("530-0001"), QStringLiteral("大阪府大阪市北区梅田"),
                               QStringLiteral("06-1234-5678"), QStringLiteral("1900/01/01"), QString()};
        QVERIFY(Branch::save(*GobjCADO, in, st));
        // Selecting all columns checks the order of the values as well: a swapped pair such as
        // postal code and telephone would show. The blank end is stored as 4712/12/31 in both the
        // end and the valid date.
        QCOMPARE(rows(QStringLiteral("select * from 本社支店一覧 where 会社コード = '01' and 本社支店コード = '05'")),
                 QStringList{QStringLiteral("01|05|大阪支店|ｵｵｻｶ|大阪|000002|530-0001|大阪府大阪市北区梅田|06-1234-5678|"
                                            "1900/01/01|4712/12/31|4712/12/31")});
    }

    // Ending the branch ends its sections current on the reference date on that date, except a
    // section that had already ended earlier; a failure after the section update leaves them open.
    void endingTheBranch_data()
    {
        // The kind is a column here and goes to openDb() directly; each kind runs once with a
        // normal save and once with a forced failure.
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("fails");
        QTest::addRow("stored/embedded") << int(TestDb::Embedded) << false;
        QTest::addRow("stored/server") << int(TestDb::Server) << false;
        QTest::addRow("failed after the sections/embedded") << int(TestDb::Embedded) << true;
        QTest::addRow("failed after the sections/server") << int(TestDb::Server) << true;
    }
    void endingTheBranch()
    {
        QFETCH(int, kind);
        QFETCH(bool, fails);
        if (!openDb(kind))
            return;
        // K2 is current on the reference date but ends on 2010/05/31, before the branch's
        // 2010/06/30, so the save must not stretch it. Its valid date is the closing day after its
        // own end.
        exec(QStringLiteral("insert into 部課一覧 values ('01', 'J1', 'B1', 'K2', '二課', '', '二課', '', '01', '', 0,"
                            " '2000/01/01', ?, ?)"),
             {CADO::dateParam(QStringLiteral("2010/05/31")), CADO::dateParam(QStringLiteral("2010/06/20"))});
        // The trigger refuses updates of the branch table, so the save fails at the branch's own
        // row with the sections already changed, and K1 must come back open. SQLite can raise the
        // error inside the trigger body, while PostgreSQL needs a trigger function.
        if (fails) {
            if (GobjCADO->isEmbedded()) {
                exec(QStringLiteral("create trigger 更新不可 before update on 本社支店一覧 begin select raise(abort, 'no'); end"));
            } else {
                exec(QStringLiteral("create function 更新不可() returns trigger as $$ begin raise exception 'no'; end $$ language plpgsql"));
                exec(QStringLiteral("create trigger 更新不可 before update on 本社支店一覧 for each row execute function 更新不可()"));
            }
        }
        // This is an insert, so the update trigger does not stop it.
        branch(QStringLiteral("02"), QStringLiteral("2000/01/01")); // keeps a branch current
        Branch::Input in = head();
        in.end = QStringLiteral("2010/06/30");
        QCOMPARE(Branch::save(*GobjCADO, in, stored()), !fails);
        const QStringList sections = rows(QStringLiteral("select 部課コード, 設置終了日, 設置有効日 from 部課一覧"
                                                         " where 会社コード = '01' and 部課コード in ('K1', 'K2') order by 部課コード"));
        if (fails) {
            QCOMPARE(sections, (QStringList{QStringLiteral("K1|4712/12/31|4712/12/31"), QStringLiteral("K2|2010/05/31|2010/06/20")}));
            return;
        }
        // K1 takes the branch's end 2010/06/30, and with closing day 20 its valid date becomes
        // 2010/07/20.
        QCOMPARE(sections, (QStringList{QStringLiteral("K1|2010/06/30|2010/07/20"), QStringLiteral("K2|2010/05/31|2010/06/20")}));
        QCOMPARE(rows(QStringLiteral("select 設置終了日 from 本社支店一覧 where 本社支店コード = '01'")),
                 QStringList{QStringLiteral("2010/06/30")});
    }

    // A new code reaches the sections and affiliations current on the reference date only.
    void codeChange()
    {
        if (!openDb())
            return;
        // An earlier version of K1, ended on 1999/12/31 and so not current on 2010/04/20. Ordered
        // by start it comes first below and keeps 01.
        exec(QStringLiteral("insert into 部課一覧 values ('01', 'J1', 'B1', 'K1', '一課', '', '一課', '', '01', '', 0,"
                            " '1990/01/01', ?, ?)"),
             {CADO::dateParam(QStringLiteral("1999/12/31")), CADO::dateParam(QStringLiteral("1999/12/31"))});
        Branch::Input in = head();
        in.code = QStringLiteral("H1");
        QVERIFY(Branch::save(*GobjCADO, in, stored()));
        // No filter on the code: a single row H1 shows that the branch was renamed and no second
        // row was added.
        QCOMPARE(rows(QStringLiteral("select 本社支店コード from 本社支店一覧")), QStringList{QStringLiteral("H1")});
        QCOMPARE(rows(QStringLiteral("select 本社支店コード from 部課一覧 where 部課コード = 'K1' order by 設置開始日")),
                 (QStringList{QStringLiteral("01"), QStringLiteral("H1")}));
        QCOMPARE(rows(QStringLiteral("select distinct 本社支店コード from 所属履歴")), QStringList{QStringLiteral("H1")});
    }

    // The address the postal code names, as the editor's postal field fills it.
    void postalAddress()
    {
        if (!openDb())
            return;
        exec(QStringLiteral("insert into 郵便番号 values ('1234567', '東京都', '千代田区', '丸の内')"));
        // The hyphen does not hinder the match with the stored 1234567, and the three address
        // columns are joined without separators. A code with an unfilled mask position and a
        // complete but unknown one both give an empty text.
        QCOMPARE(GfncstrGetJusho(QStringLiteral("123-4567")), QStringLiteral("東京都千代田区丸の内"));
        QVERIFY(GfncstrGetJusho(QStringLiteral("123-456_")).isEmpty());
        QVERIFY(GfncstrGetJusho(QStringLiteral("765-4321")).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstHonshaSiten)
#include "tst_honshasiten.moc"
