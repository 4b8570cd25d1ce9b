/*
 * Checks the job list without its screen: reading the jobs of a range of halves, adding the booked
 * minutes and amounts, totalling, sorting and deleting, together with the table declaration and
 * the code renames that touch it. The database tests fill their tables through fixture helpers and
 * then mostly go through listed(), which passes one list of records through read, addActuals and
 * computeTotals. Connection, company and user rights are globals, so such a test opens its case
 * before it uses them. Expected figures are constants, except in outsideAggregate, where a
 * separate SQL query supplies them.
 */
#include "core/haita.h"
#include "core/schema.h"
#include "core/session.h"
#include "employees/shaindata.h"
#include "sagyoichiran_fixture.h"
#include "worksheets/sagyoichiran.h"
#include <QProcess>
#include <QtTest>

using namespace SagyoIchiran;
using OrgFixture::rows;

namespace {

// Halves are written as the year followed by 0 or 1, so "20100" is 上期 of 2010 and "20101" its 下期.
// The parameters j, b and k narrow the list by office, department and section; an empty one does
// not filter. The same range and closing day go to both database steps, so that the bookings added
// belong to the jobs read.
QList<GtypSagyoRec> listed(const QString &from, const QString &to, const QString &j = {}, const QString &b = {},
                           const QString &k = {}, Totals *totals = nullptr)
{
    // The order matters: read supplies the records, addActuals fills in their bookings, and totals
    // taken before that would lack the actuals.
    QList<GtypSagyoRec> jobs = read(*GobjCADO, GstrKaishaCd, from, to, j, b, k, GintKaishaShimebi);
    addActuals(*GobjCADO, GstrKaishaCd, jobs, from, to, GintKaishaShimebi);
    const Totals t = computeTotals(jobs);
    if (totals)
        *totals = t;
    return jobs;
}

// The pointer refers into the caller's list, so it holds only while that list lives and is not
// changed. Half, unit and number are needed together, because J1 exists in both halves and the
// empty number occurs once per unit. The result is null when no job matches.
const GtypSagyoRec *find(const QList<GtypSagyoRec> &jobs, const QString &ki, const QString &unit, const QString &bng)
{
    for (const GtypSagyoRec &r : jobs)
        if (r.nendoKi() == ki && r.事業所コード + r.部門コード + r.部課コード == unit && r.作業番号 == bng)
            return &r;
    return nullptr;
}

// Joins the six month values of a half into one string, so that a failed comparison shows all
// months at once instead of the first wrong one.
QString months(const std::array<qint64, 6> &a)
{
    QStringList out;
    for (qint64 v : a)
        out << QString::number(v);
    return out.join(u',');
}

// Builds a record in memory for the sort tests, with no database behind it. The unit is cut at
// fixed places: "10Aa" gives office 10, department A and section a, while "10A" leaves the section
// empty.
GtypSagyoRec plain(const QString &bng, qint64 plan, double budget, const QString &unit = QStringLiteral("10Aa"))
{
    GtypSagyoRec r;
    r.年度 = QStringLiteral("2010");
    r.期 = QStringLiteral("0");
    r.事業所コード = unit.left(2);
    r.部門コード = unit.mid(2, 1);
    r.部課コード = unit.mid(3);
    r.作業番号 = bng;
    r.予定時間合計 = plan;
    r.予算金額合計 = budget;
    return r;
}

QStringList numbers(const QList<GtypSagyoRec> &jobs)
{
    QStringList out;
    for (const GtypSagyoRec &r : jobs)
        out << r.作業番号;
    return out;
}

} // namespace

// Qt Test runs the private slots as tests and feeds each one from the slot of the same name ending
// in _data, if there is one. init and cleanup surround every data row, so the rows do not share an
// opened case.
class TstSagyoIchiran : public QObject
{
    Q_OBJECT
    OrgFixture::Case m_case;

    // A failed check inside a helper returns from that helper alone and the calling test would run
    // on. That is why the result also asks currentTestFailed(), and why callers return at once on
    // false.
    bool open()
    {
        if (!m_case.open())
            return false;
        SagyoFixture::threeEmployees();
        return !QTest::currentTestFailed();
    }

private slots:
    void init() { m_case.init(); }
    void cleanup() { m_case.cleanup(); }

    // The job table keeps its 29 columns in their order, with the codes a rename reaches.
    void declaration()
    {
        const Schema::Table *t = Schema::find(QStringLiteral("作業一覧"));
        QVERIFY(t);
        QStringList names;
        for (const Schema::Column &c : t->columns)
            names << c.name;
        QCOMPARE(names.join(u','),
                 QStringLiteral("会社コード,年度期,事業所コード,部門コード,部課コード,作業番号,作業名称,作業名称ｶﾅ,作業責任者,"
                                "顧客コード,受注金額,当期予定人月,当期予定時間,工数表示区分,作業開始日,完了予定日,作業完了日,"
                                "予定時間1,予定時間2,予定時間3,予定時間4,予定時間5,予定時間6,"
                                "予算金額1,予算金額2,予算金額3,予算金額4,予算金額5,予算金額6"));
        // The index is used without a check of its own; the comparison of names above has already
        // ended the test if a column were missing.
        const auto code = [t](const char *name) { return t->columns.at(t->indexOf(QString::fromUtf8(name))).code; };
        QCOMPARE(code("事業所コード"), Schema::Code::Office);
        QCOMPARE(code("部門コード"), Schema::Code::Department);
        QCOMPARE(code("部課コード"), Schema::Code::Section);
        QCOMPARE(code("作業番号"), Schema::Code::Job);
        QCOMPARE(code("顧客コード"), Schema::Code::Customer);
        // The person in charge carries no code kind, so renaming an employee does not reach this
        // column; the next test shows the effect on stored rows.
        QCOMPARE(code("作業責任者"), Schema::Code::None);
        QCOMPARE(t->key, QStringList({"会社コード", "年度期", "事業所コード", "部門コード", "部課コード", "作業番号"}));
    }

    // Changing or deleting an employee leaves the person in charge of a job as he was.
    void responsibleKeptThroughEmployeeChanges_data() { TestDb::addKinds(); }
    void responsibleKeptThroughEmployeeChanges()
    {
        // Opens the case directly instead of through open(): the update below has no where clause
        // and the last check expects a single row, so the table may hold just the one job.
        if (!m_case.open())
            return;
        OrgFixture::exec(QStringLiteral("insert into 社員一覧 (会社コード, 社員番号, 名字, 名前) values ('01', 'E7', '田中', '一郎')"));
        SagyoFixture::job("20100", "10", "A", "a", "J1", "設計");
        OrgFixture::exec(QStringLiteral("update 作業一覧 set 作業責任者 = 'E7'"));
        QVERIFY(Schema::renameCode(*GobjCADO, Schema::Code::Employee, QStringLiteral("E7"), QStringLiteral("E8"),
                                   {QStringLiteral("01")}));
        // Proves that the rename did take place; otherwise the unchanged E7 in the job row at the
        // end would mean nothing.
        QCOMPARE(rows("select 社員番号 from 社員一覧 where 名字 = '田中'"), QStringList({"E8"}));
        QVERIFY(ShainData::deleteAll(*GobjCADO, QStringLiteral("01"), QStringLiteral("E8")));
        QCOMPARE(rows("select count(*) from 社員一覧 where 名字 = '田中'"), QStringList({"0"}));
        QCOMPARE(rows("select 作業責任者 from 作業一覧"), QStringList({"E7"}));
    }

    // Each job gets the minutes booked on its number in its own half, whatever the employee's
    // unit; leave and rows without a job go to the no-job row of the employee's unit on the
    // month's closing date; an employee without an affiliation then counts nothing.
    void attribution_data()
    {
        QTest::addColumn<QString>("ki");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("bng");
        QTest::addColumn<QString>("actual");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<double>("amount");
        QTest::addColumn<qint64>("difference");
        QTest::addColumn<double>("profit");
        // The figures follow from one another. J1 of the first half has 120 + 45 = 165 minutes;
        // its plan of 600 leaves 435, and its budget of 10000 less 2750 leaves 7250. A no-job row
        // has neither plan nor budget, so its 780 minutes and 13000 yen come back negated.
        const QList<std::tuple<const char *, const char *, const char *, const char *, const char *, qint64, double,
                               qint64, double>>
            cases = {
                {"no-job row: leave and no job of E1, E2's leave before his move", "20100", "10Aa", "", "540,240,0,0,0,0",
                 780, 13000, -780, -13000},
                {"J1 of E1 and of E2 in his new unit, not E3 without an affiliation", "20100", "10Aa", "J1",
                 "120,0,0,45,0,0", 165, 2750, 435, 7250},
                {"no-job row of E2's new unit", "20100", "10Bb", "", "0,0,0,30,0,0", 30, 500, -30, -500},
                {"J2 booked by E2 of another unit", "20100", "10Bb", "J2", "0,90,0,0,0,0", 90, 1500, 510, -1500},
                {"the second half's J1 only its own half's rows", "20101", "10Aa", "J1", "200,30,0,0,0,0", 230, 3500,
                 -230, -3500},
                {"a no-job row without bookings", "20101", "10Aa", "", "0,0,0,0,0,0", 0, 0, 0, 0},
            };
        // Crosses the six cases with both kinds of database, twelve rows in all. The kind is no
        // column of its own: it stands only in the row's name, after the slash.
        for (const auto &[name, ki, unit, bng, actual, total, amount, diff, profit] : cases)
            for (const char *kind : {"embedded", "server"})
                QTest::addRow("%s/%s", name, kind) << QString::fromUtf8(ki) << QString::fromUtf8(unit)
                                                   << QString::fromUtf8(bng) << QString::fromUtf8(actual) << total
                                                   << amount << diff << profit;
    }
    void attribution()
    {
        QFETCH(QString, ki);
        QFETCH(QString, unit);
        QFETCH(QString, bng);
        QFETCH(QString, actual);
        QFETCH(qint64, total);
        QFETCH(double, amount);
        QFETCH(qint64, difference);
        QFETCH(double, profit);
        if (!open())
            return;
        const QList<GtypSagyoRec> jobs = listed(QStringLiteral("20100"), QStringLiteral("20101"));
        // The whole list is read for each case, and its size is checked too, so a job listed twice
        // or left out fails here even if the wanted one is right.
        QCOMPARE(jobs.size(), 6);
        const GtypSagyoRec *r = find(jobs, ki, unit, bng);
        QVERIFY(r);
        QCOMPARE(months(r->実績時間), actual);
        QCOMPARE(r->実績時間合計, total);
        QCOMPARE(r->実績金額合計, amount);
        QCOMPARE(r->工数差合計, difference);
        QCOMPARE(r->利益合計, profit);
    }

    // The rows read: query order, short names valid on the range's last closing date, open
    // dates empty; the totals are the sums of the listed jobs.
    void readAndTotals_data() { TestDb::addKinds(); }
    void readAndTotals()
    {
        if (!open())
            return;
        Totals t;
        const QList<GtypSagyoRec> jobs = listed(QStringLiteral("20100"), QStringLiteral("20101"), {}, {}, {}, &t);
        QStringList order;
        for (const GtypSagyoRec &r : jobs)
            order << r.nendoKi() + u'/' + r.部門コード + r.部課コード + u'/' + r.作業番号;
        QCOMPARE(order, QStringList({"20100/Aa/", "20100/Aa/J1", "20100/Bb/", "20100/Bb/J2", "20101/Aa/", "20101/Aa/J1"}));
        const GtypSagyoRec &j1 = jobs.at(1);
        // Minutes are shown as hours with one decimal, rounded separately: 165 minutes are 2.75
        // and show as 2.8, 435 are 7.25 and show as 7.3. The shown parts therefore need not add up
        // to the shown plan of 10.0.
        QCOMPARE(cells(j1), QStringList({"2010", "上期", "10：本社", "A：営業部", "a：a", "J1", "設計", "10.0", "2.8",
                                         "7.3", "10,000", "2,750", "7,250"}));
        QCOMPARE(j1.作業開始日, QStringLiteral("2010/04/01"));
        QCOMPARE(j1.完了予定日, QString());
        QCOMPARE(j1.作業完了日, QString());
        QCOMPARE(jobs.at(0).作業名称, QStringLiteral("作業番号無し／有休・半有休"));
        // The sums run over the six jobs of the attribution cases: the plans are 600 + 600, the
        // actuals 780 + 165 + 30 + 90 + 0 + 230 = 1295, and the difference is 1200 - 1295 = -95.
        // The amounts work the same way, 10000 - 21250 = -11250.
        QCOMPARE(t.yoteiTime, 1200);
        QCOMPARE(t.jsskTime, 1295);
        QCOMPARE(t.kousuuSa, -95);
        QCOMPARE(t.yosanKng, 10000);
        QCOMPARE(t.jsskKng, 21250);
        QCOMPARE(t.rieki, -11250);

        // A unit filter and one half; a start after the end lists nothing.
        QCOMPARE(numbers(listed(QStringLiteral("20100"), QStringLiteral("20100"), QStringLiteral("10"), QStringLiteral("B"))),
                 QStringList({"", "J2"}));
        // The same t still holds the sums from above, so the zero below shows that an empty list
        // overwrites the totals and does not leave the old ones standing.
        QVERIFY(listed(QStringLiteral("20101"), QStringLiteral("20100"), {}, {}, {}, &t).isEmpty());
        QCOMPARE(t.jsskTime, 0);
        // After the second half of a year comes the first half of the next, so counting up the
        // code as a number would go wrong: 20101 is followed by 20110, not 20102.
        QCOMPARE(halves(QStringLiteral("20101"), QStringLiteral("20110")), QStringList({"20101", "20110"}));
        QVERIFY(halves(QStringLiteral("20101"), QStringLiteral("20100")).isEmpty());
    }

    // The stock client's own aggregate of the month rows (by half, number and unit on each
    // month's closing date) gives the same actuals as the list.
    void outsideAggregate()
    {
        TestDb::Handle &h = m_case.h;
        // Runs on the embedded kind alone, because the sqlite3 program below opens the database as
        // a file by its path. The handle is stored in m_case, where cleanup() finds it.
        h = TestDb::create(TestDb::Embedded);
        if (!h.db)
            return;
        QVERIFY(OrgFixture::open(h));
        SagyoFixture::threeEmployees();
        const QList<GtypSagyoRec> jobs = listed(QStringLiteral("20100"), QStringLiteral("20101"));
        QStringList ours;
        // Jobs without minutes are left out because the query drops zero sums as well. The unit is
        // written for no-job rows only: bookings on a number count for the job whatever the
        // employee's unit, so the query leaves the unit empty there too.
        for (const GtypSagyoRec &r : jobs)
            if (r.実績時間合計 != 0)
                ours << QStringLiteral("%1|%2|%3|%4|%5")
                            .arg(r.nendoKi(), r.isNoJob() ? r.事業所コード + r.部門コード + r.部課コード : QString(), r.作業番号)
                            .arg(r.実績時間合計)
                            .arg(qint64(r.実績金額合計));
        // Gives up the program's global connection before another process reads the file. It has
        // to come after listed(), which reads through that connection.
        GobjCADO.reset();
        // Closing day 20: the closing date of "yyyy m" is yyyy-mm-20. Jobs by half and number;
        // leave and no-job rows by half and the unit on that date.
        const QString sql = QStringLiteral(
            "with m as (select w.*, printf('%s-%02d-20', substr(年月度, 1, 4), cast(trim(substr(年月度, 5, 2)) as integer)) as c"
            " from 作業表月度別 w),"
            " b as (select m.年度期 as ki, case when m.作業番号 in ('', '有休・半有休') then '' else m.作業番号 end as bng,"
            " r.事業所コード || r.部門コード || r.部課コード as unit, m.実績時間合計 as t, m.実績金額合計 as k"
            " from m join 所属履歴 r on r.会社コード = m.会社コード and r.社員番号 = m.社員番号"
            " and date(r.履歴開始日) <= m.c and date(r.履歴終了日) >= m.c)"
            " select b.ki, case when b.bng = '' then b.unit else '' end, b.bng, sum(b.t), sum(b.k) from b"
            " join 作業一覧 j on j.年度期 = b.ki and j.作業番号 = b.bng and (b.bng <> '' or j.事業所コード || j.部門コード || j.部課コード = b.unit)"
            " group by 1, 2, 3 having sum(b.t) <> 0 order by 1, 3, 2;");
        QProcess p;
        // The program must be found on the path of the machine running the test; if it does not
        // start, the wait below returns false and the test fails there.
        p.start(QStringLiteral("sqlite3"), {h.path, sql});
        QVERIFY2(p.waitForFinished(30000), "sqlite3 did not finish");
        QCOMPARE(p.exitCode(), 0);
        QStringList theirs = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        // A sum of real numbers is printed by sqlite3 with a decimal part, such as 2750.0, while
        // the list's amounts were turned into whole numbers above.
        for (QString &line : theirs)
            line.replace(QStringLiteral(".0"), QString());
        // The query and the list put their rows in different orders, so both are sorted as plain
        // text lines before they are compared.
        std::sort(ours.begin(), ours.end());
        std::sort(theirs.begin(), theirs.end());
        QCOMPARE(theirs, ours);
    }

    // Stored settings 予定時間合計/降順 then 作業番号/昇順: the largest plan first, equal plans by
    // number; amounts half a yen apart compare equal; 所属 compares the three codes joined.
    void sortKeys()
    {
        // sort takes two pairs of key and direction, 0 for ascending and 1 for descending, and the
        // index of the selected row; it returns the index where that row ends up.
        QList<GtypSagyoRec> jobs{plain("C", 100, 0), plain("B", 300, 0), plain("A", 100, 0), plain("D", 300, 0)};
        QCOMPARE(sort(jobs, {YoteiTime, 1, SagyoBng, 0}, 2), 2); // A, selected, now third
        QCOMPARE(numbers(jobs), QStringList({"B", "D", "A", "C"}));

        QList<GtypSagyoRec> amounts{plain("X", 0, 1000.5), plain("Y", 0, 1000.0), plain("Z", 0, 999.2)};
        // 1000.5 and 1000.0 count as equal, whereas 1000.0 and 999.2, which are 0.8 apart, do not.
        // In the ascending sort below X and Y thus tie, and the descending number puts Y before X.
        QCOMPARE(compare(amounts[0], amounts[1], YosanKng, 0), 0);
        QCOMPARE(compare(amounts[1], amounts[2], YosanKng, 0), 1);
        QCOMPARE(compare(amounts[1], amounts[2], YosanKng, 1), -1);
        QCOMPARE(sort(amounts, {YosanKng, 0, SagyoBng, 1}, 5), 3); // "＜新規＞" stays past the end
        QCOMPARE(numbers(amounts), QStringList({"Z", "Y", "X"}));

        // Office 10, department A against office 1, department 00: joined "10A" follows "100";
        // with a separator between the codes it would come first.
        QList<GtypSagyoRec> units{plain("1", 0, 0, "10A"), plain("2", 0, 0, "10A")};
        // The codes are set by hand because plain() cuts two characters for the office and cannot
        // produce a one-digit one.
        units[1].事業所コード = QStringLiteral("1");
        units[1].部門コード = QStringLiteral("00");
        QCOMPARE(sort(units, {Shozoku, 0, SagyoBng, 0}, 0), 1);
        QCOMPARE(numbers(units), QStringList({"2", "1"}));
    }

    // The refusals in their order, then the deletion: the right, another holder, the no-job
    // row, the question, the bookings (also one of an employee the list does not count).
    void deletion_data() { TestDb::addKinds(); }
    void deletion()
    {
        if (!open())
            return;
        auto &rec = m_case.msg->rec;
        const QString from = QStringLiteral("20100"), to = QStringLiteral("20101");
        SagyoFixture::job("20101", "10", "B", "b", "J5", "予備");
        SagyoFixture::job("20101", "10", "B", "b", "J6", "廃止");
        SagyoFixture::monthRow("E3", "201012", "J5", 0, 0);
        SagyoFixture::job("20100", "10", "B", "b", "J7", "臨時");
        OrgFixture::rireki("E4", "10", "B", "b", "2000/01/01", "2010/04/30");
        SagyoFixture::dayRow("E4", "2010 5", 3, "J7", 60); // E4 has no affiliation on 2010/05/20
        QList<GtypSagyoRec> jobs = listed(from, to);
        // Returns a copy of the record as listed before the attempts, so deleteJob works on what a
        // user would have seen on screen. The pointer is not checked: the job asked for must be in
        // the list.
        const auto job = [&jobs](const char *ki, const char *unit, const char *bng) {
            return *find(jobs, QString::fromUtf8(ki), QString::fromUtf8(unit), QString::fromUtf8(bng));
        };

        // With the value 1 and the user in 10Aa, a job of unit 10Bb is refused; with 4 the same
        // job passes this check and reaches the next one.
        GintKojinKoushin = 1;
        GstrJigyoshoCd = QStringLiteral("10"), GstrBumonCd = QStringLiteral("A"), GstrBukaCd = QStringLiteral("a");
        QVERIFY(!deleteJob(job("20101", "10Bb", "J6")));
        QCOMPARE(rec.lastText(), QStringLiteral("権限が無いため削除できません。"));
        QCOMPARE(rec.lastTitle(), QStringLiteral("削除不可"));
        GintKojinKoushin = 4;

        // A second connection enters the lock row as another client would. Its key is the half
        // followed by the job number, 20101 and J6.
        auto other = TestDb::openAgain(m_case.h);
        QVERIFY(other->GfncblnExecute(QStringLiteral("insert into 排他制御 (会社コード, 画面, キーコード, 使用社員番号, 使用社員氏名)"
                                                     " values ('01', '作業情報', '20101J6', 'E2', '佐藤')"),
                                      false));
        QVERIFY(!deleteJob(job("20101", "10Bb", "J6")));
        QCOMPARE(rec.lastText(), QStringLiteral("「E2：佐藤」が使用中のため削除できません。"));
        // The row has to go, or the later attempts on J6 would stop at this refusal again.
        QVERIFY(other->GfncblnExecute(QStringLiteral("delete from 排他制御"), false));

        QVERIFY(!deleteJob(job("20100", "10Aa", "")));
        QCOMPARE(rec.lastText(), QStringLiteral("作業番号無し／有休・半有休を削除するとはできません。"));
        QCOMPARE(rec.lastTitle(), QStringLiteral("データ削除不可"));

        // Answering no also makes deleteJob return false, so the result alone does not tell a
        // refusal from a cancelled question. J6 stays in the table for the successful deletion
        // below.
        rec.setNextAnswer(MsgBox::AnsNo);
        QVERIFY(!deleteJob(job("20101", "10Bb", "J6")));
        QCOMPARE(rec.lastText(), QStringLiteral("「J6：廃止」のデータを削除します。よろしいですか？"));
        QCOMPARE(rec.lastTitle(), QStringLiteral("データ削除確認"));

        // The second character of the number selects half and unit: J1 is in 20100 and 10Aa, J5 in
        // 20101 and 10Bb, J7 in 20100 and 10Bb. Yes is answered beforehand because the bookings
        // are checked after the question.
        for (const char *bng : {"J1", "J5", "J7"}) {
            rec.setNextAnswer(MsgBox::AnsYes);
            QVERIFY2(!deleteJob(job(bng[1] == '1' ? "20100" : bng[1] == '5' ? "20101" : "20100",
                                    bng[1] == '1' ? "10Aa" : "10Bb", bng)),
                     bng);
            QCOMPARE(rec.lastText(), QStringLiteral("作業実績時間＞０の作業を削除するとはできません。"));
            QCOMPARE(rec.lastTitle(), QStringLiteral("データ削除不可"));
        }
        // The deletion was refused although the record says zero, so the check cannot rest on the
        // listed total; it has to look at the bookings themselves.
        QCOMPARE(job("20100", "10Bb", "J7").実績時間合計, 0); // the list counted nothing for it

        rec.setNextAnswer(MsgBox::AnsYes);
        QVERIFY(deleteJob(job("20101", "10Bb", "J6")));
        QCOMPARE(rows("select count(*) from 作業一覧 where 作業番号 = 'J6'"), QStringList({"0"}));
        // Six jobs from the fixture and three added here make nine, less the deleted J6.
        QCOMPARE(rows("select count(*) from 作業一覧"), QStringList({"8"}));
        // The work sheet's job choice of a month of that half no longer offers it.
        QCOMPARE(rows("select 作業番号 from 作業一覧 where 会社コード = '01' and 年度期 = '20101' and 作業番号 <> ''"
                      " order by 作業番号"),
                 QStringList({"J1", "J5"}));
        // Nobody keeps a row of the editor after the attempts.
        QCOMPARE(rows("select count(*) from 排他制御 where 画面 = '作業情報'"), QStringList({"0"}));
    }

    // A unit's code changed while its editor shows a month of a half moves only that half's jobs.
    void unitRenameWithinTheHalf_data() { TestDb::addKinds(); }
    void unitRenameWithinTheHalf()
    {
        if (!open())
            return;
        // within ties the section to office 10 and department A, since a section code has meaning
        // only inside its department; equal narrows the change to rows whose 年度期 is 20101.
        Schema::RenameScope scope{QStringLiteral("01")};
        scope.within = {{Schema::Code::Office, QStringLiteral("10")}, {Schema::Code::Department, QStringLiteral("A")}};
        scope.equal = {{QStringLiteral("年度期"), QStringLiteral("20101")}};
        QVERIFY(Schema::renameCode(*GobjCADO, Schema::Code::Section, QStringLiteral("a"), QStringLiteral("c"), scope));
        QCOMPARE(rows("select 年度期, 部課コード, 作業番号 from 作業一覧 where 部門コード = 'A' order by 年度期, 作業番号"),
                 QStringList({"20100|a|", "20100|a|J1", "20101|c|", "20101|c|J1"}));
    }
};

// These tests need no window, so they run under a main function without a GUI application. The
// .moc include below is needed because the class with Q_OBJECT is defined in a source file.
QTEST_GUILESS_MAIN(TstSagyoIchiran)
#include "tst_sagyoichiran.moc"
